/*
 * Turns calls about a level's progress into analytics events that carry its formatted name. The
 * constructor builds that name once; ProgressionStart stores a clock reading, which PostTime later
 * subtracts, and both ways of ending a level finish through PostTime. The remaining reports send
 * their events at once and leave the timer alone.
 */
#include "sdk/quarnsdk/Level.h"

#include "sdk/internal/AnalyticsManager.h"

#include "platform/runtime/World.h"

#include <algorithm>
#include <cctype>

namespace Vorplex::QuarnSDK::Analytics {

namespace {
double UnscaledNow() {
    Engine::World* world = Engine::World::Current();
    return world ? world->GetClock().UnscaledTime() : 0.0;
}
} // namespace

// "7" gives "Level_0007" and "12345" stays whole as "Level_12345". A negative number such as "-3"
// is not all digits, so it becomes "Level_-3"; an empty string counts as all digits and gives
// "Level_0000".
std::string Level::FormatName(const std::string& levelNumber) {
    const bool digits = std::all_of(levelNumber.begin(), levelNumber.end(),
                                    [](unsigned char c) { return std::isdigit(c) != 0; });
    if (!digits) return "Level_" + levelNumber;
    const std::size_t pad = levelNumber.size() < 4 ? 4 - levelNumber.size() : 0;
    return "Level_" + std::string(pad, '0') + levelNumber;
}

// The formatted name is built from the member, not the moved-from parameter, so `_levelNumber`
// must stay declared before `_formattedLevelNumber`.
Level::Level(std::string levelNumber, Internal::Analytics::AnalyticsManager& analyticsManager)
    : _analyticsManager(analyticsManager), _levelNumber(std::move(levelNumber)),
      _formattedLevelNumber(FormatName(_levelNumber)) {}

ILevel& Level::ProgressionStart() {
    _levelStartedDate = UnscaledNow();
    _analyticsManager.LevelStarted(_formattedLevelNumber);
    return *this;
}

ILevel& Level::ProgressionComplete() {
    _analyticsManager.LevelPassed(_formattedLevelNumber, 0);
    return PostTime();
}

ILevel& Level::ProgressionFailed() {
    _analyticsManager.LevelFailed(_formattedLevelNumber, 0);
    return PostTime();
}

// A start at 12.5 and a call at 20 send 7.5. Posting does not restart the timer, and with no
// ProgressionStart the start is 0, so the full clock reading is sent.
ILevel& Level::PostTime() {
    _analyticsManager.CustomEvent("Time:" + _formattedLevelNumber,
                                  static_cast<float>(UnscaledNow() - _levelStartedDate));
    return *this;
}

ILevel& Level::Score(int score) {
    _analyticsManager.CustomEvent(_formattedLevelNumber, static_cast<float>(score));
    return *this;
}

ILevel& Level::Progression(int percentage) {
    _analyticsManager.CustomEvent("Progression:" + _formattedLevelNumber, static_cast<float>(percentage));
    return *this;
}

ILevel& Level::EarnMoney(int earnedValue, int totalValue) {
    _analyticsManager.CustomEvent("ClaimableMoney:" + _formattedLevelNumber, static_cast<float>(earnedValue));
    _analyticsManager.CustomEvent("TotalMoney:" + _formattedLevelNumber, static_cast<float>(totalValue));
    return *this;
}

// Sends the same event name as Score, with the value 0; the timer keeps running.
ILevel& Level::Reset() {
    _analyticsManager.CustomEvent(_formattedLevelNumber, 0.0f);
    return *this;
}

ILevel& Level::Skip() {
    _analyticsManager.CustomEvent("Skip:" + _formattedLevelNumber, 0.0f);
    return *this;
}

ILevel& Level::CustomEvent(const std::string& eventName) {
    _analyticsManager.CustomEvent(_formattedLevelNumber + ":" + eventName);
    return *this;
}

ILevel& Level::CustomEvent(const std::string& eventName, float eventValue) {
    _analyticsManager.CustomEvent(_formattedLevelNumber + ":" + eventName, eventValue);
    return *this;
}

} // namespace Vorplex::QuarnSDK::Analytics
