#pragma once
// The SDK facade's analytics manager (VorplexSDK::Analytics()): level reporters by number or name,
// and plain forwards to the SDK's internal analytics manager.
#include "sdk/quarnsdk/Level.h"

#include "platform/runtime/Component.h"
#include "platform/reflection/Binding.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorplex::QuarnSDK::Analytics {

class AnalyticsManager : public Engine::Component {
public:
    // Initialises the internal manager: destinations, install and session counting, social SDK.
    void Initialize();

    // The one reporter of that level, made on first request and kept for the run (so its timer
    // survives between calls). GetLevel(7) and GetLevel("7") are the same reporter.
    ILevel& GetLevel(int levelNumber);
    ILevel& GetLevel(const std::string& levelName);
    // Every reporter made in this run, in order.
    static const std::vector<std::unique_ptr<Level>>& AnalyticsLevels();

    // Forwards without formatting or timing.
    void LevelStarted(const std::string& levelName);
    void LevelPassed(const std::string& levelName, int score);
    void LevelFailed(const std::string& levelName, int score);
    void CustomEvent(const std::string& eventName);
    void CustomEvent(const std::string& eventName, float eventValue);

    static void Bind(Engine::TypeBuilder<AnalyticsManager>& b);
};

} // namespace Vorplex::QuarnSDK::Analytics
