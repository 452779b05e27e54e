/*
 * Hands out level reporters and forwards plain analytics calls to the internal manager. GetLevel
 * looks a reporter up in a list tied to the current world and adds one if it is not there; that
 * reporter then talks to the internal manager directly, not through the forwards here.
 */
#include "sdk/quarnsdk/AnalyticsManager.h"

#include "platform/reflection/Reflection.h"

#include "sdk/internal/VorplexInternal.h"
#include "sdk/internal/WorldScoped.h"

namespace Vorplex::QuarnSDK::Analytics {

using Internal::VorplexInternal;

namespace {
using Levels = std::vector<std::unique_ptr<Level>>;
// Reporters refer to the internal manager of their world, so they live as long as it.
Levels& _analyticsLevels() {
    static Internal::WorldScoped<Levels> levels;
    return levels.Get([] { return std::make_unique<Levels>(); });
}
} // namespace

void AnalyticsManager::Initialize() {
    VorplexInternal::Analytics().Initialize();
}

ILevel& AnalyticsManager::GetLevel(int levelNumber) {
    return GetLevel(std::to_string(levelNumber));
}

// Matches on the raw name, not the formatted one: "7" and "07" get separate reporters with
// separate timers, though both report as "Level_0007".
ILevel& AnalyticsManager::GetLevel(const std::string& levelName) {
    Levels& levels = _analyticsLevels();
    for (const auto& level : levels)
        if (level->LevelNumber() == levelName) return *level;
    // The list holds pointers, so references handed out earlier stay valid when the vector grows.
    // The reporter keeps a reference to the internal manager given here.
    levels.push_back(std::make_unique<Level>(levelName, VorplexInternal::Analytics()));
    return *levels.back();
}

const std::vector<std::unique_ptr<Level>>& AnalyticsManager::AnalyticsLevels() {
    return _analyticsLevels();
}

void AnalyticsManager::LevelStarted(const std::string& levelName) {
    VorplexInternal::Analytics().LevelStarted(levelName);
}

void AnalyticsManager::LevelPassed(const std::string& levelName, int score) {
    VorplexInternal::Analytics().LevelPassed(levelName, score);
}

void AnalyticsManager::LevelFailed(const std::string& levelName, int score) {
    VorplexInternal::Analytics().LevelFailed(levelName, score);
}

void AnalyticsManager::CustomEvent(const std::string& eventName) {
    VorplexInternal::Analytics().CustomEvent(eventName);
}

void AnalyticsManager::CustomEvent(const std::string& eventName, float eventValue) {
    VorplexInternal::Analytics().CustomEvent(eventName, eventValue);
}

void AnalyticsManager::Bind(Engine::TypeBuilder<AnalyticsManager>&) {}

} // namespace Vorplex::QuarnSDK::Analytics
