#pragma once
// A level reporter of the SDK: names the level ("Level_0007", "Level_Boss"), times it on the unscaled
// clock and reports its progression and design events to the SDK's analytics. Every operation
// returns the reporter, so calls chain: GetLevel(7).ProgressionComplete().PostTime().
#include <string>

namespace Vorplex::Internal::Analytics {
class AnalyticsManager;
}

namespace Vorplex::QuarnSDK::Analytics {

class ILevel {
public:
    virtual ~ILevel() = default;
    // Restarts the level's timer, then reports the start.
    virtual ILevel& ProgressionStart() = 0;
    // Reports the success with score 0, then the time as PostTime does.
    virtual ILevel& ProgressionComplete() = 0;
    // Reports the failure with score 0, then the time as PostTime does.
    virtual ILevel& ProgressionFailed() = 0;
    // "Time:<level>" with the seconds since the last ProgressionStart.
    virtual ILevel& PostTime() = 0;
    virtual ILevel& Score(int score) = 0;
    virtual ILevel& Progression(int percentage) = 0;
    virtual ILevel& EarnMoney(int earnedValue, int totalValue) = 0;
    virtual ILevel& Reset() = 0;
    virtual ILevel& Skip() = 0;
    virtual ILevel& CustomEvent(const std::string& eventName) = 0;
    virtual ILevel& CustomEvent(const std::string& eventName, float eventValue) = 0;
};

class Level final : public ILevel {
public:
    // "Level_" + the number padded to four digits when `levelNumber` is all digits, else unchanged.
    static std::string FormatName(const std::string& levelNumber);

    Level(std::string levelNumber, Internal::Analytics::AnalyticsManager& analyticsManager);

    const std::string& LevelNumber() const { return _levelNumber; }
    const std::string& FormattedName() const { return _formattedLevelNumber; }
    double StartedDate() const { return _levelStartedDate; }

    ILevel& ProgressionStart() override;
    ILevel& ProgressionComplete() override;
    ILevel& ProgressionFailed() override;
    ILevel& PostTime() override;
    ILevel& Score(int score) override;
    ILevel& Progression(int percentage) override;
    ILevel& EarnMoney(int earnedValue, int totalValue) override;
    ILevel& Reset() override;
    ILevel& Skip() override;
    ILevel& CustomEvent(const std::string& eventName) override;
    ILevel& CustomEvent(const std::string& eventName, float eventValue) override;

private:
    Internal::Analytics::AnalyticsManager& _analyticsManager;
    std::string _levelNumber;
    std::string _formattedLevelNumber;
    double _levelStartedDate = 0; // unscaled clock at the last ProgressionStart
};

} // namespace Vorplex::QuarnSDK::Analytics
