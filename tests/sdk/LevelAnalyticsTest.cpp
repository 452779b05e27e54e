/*
 * Drives the analytics API in a fresh test world and compares the events the destinations
 * received, written as short strings such as "start:Level_0007". Calls go through one reporter per
 * level, which adds the formatted level name and times the level from its last start. Bootstrap
 * sends launch events of its own, so tests of level events clear the record after it. Time moves
 * by explicit Advance calls, which makes the reported durations exact. The later tests cover what
 * starting the SDK sends and stores.
 */
#include "tests/sdk/SdkWorld.h"
#include "tests/support/TempAssets.h"
#include "tests/support/CapturedLog.h"

#include "sdk/internal/VorplexInternal.h"
#include "sdk/quarnsdk/Level.h"
#include "sdk/quarnsdk/VorplexSDK.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Engine;
using namespace Engine::Testing;
using Vorplex::Internal::VorplexInternal;
using Vorplex::QuarnSDK::VorplexSDK;
using Vorplex::QuarnSDK::Analytics::AnalyticsManager;
using Vorplex::QuarnSDK::Analytics::Level;

// Text made of digits is padded to at least four, so 12345 keeps its five. -3 and 7b are not all
// digits, so they are kept as names without padding.
TEST(SdkLevel, NamesPadNumbersToFourDigitsAndKeepOtherNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"7", "Level_0007"},    {"123", "Level_0123"}, {"12345", "Level_12345"}, {"0", "Level_0000"},
        {"Boss", "Level_Boss"}, {"", "Level_0000"},    {"-3", "Level_-3"},       {"7b", "Level_7b"},
    };
    for (const auto& [number, name] : cases)
        EXPECT_EQ(Level::FormatName(number), name) << number;
}

TEST(SdkLevel, OneReporterPerLevelWhetherAskedByNumberOrText) {
    SdkWorld sdk;
    sdk.Bootstrap();
    AnalyticsManager* analytics = VorplexSDK::Analytics();
    ASSERT_NE(analytics, nullptr);
    auto& seven = analytics->GetLevel(7);
    EXPECT_EQ(&analytics->GetLevel(7), &seven);
    EXPECT_EQ(&analytics->GetLevel("7"), &seven);
    EXPECT_NE(&analytics->GetLevel("Boss"), &seven);
    // Four GetLevel calls leave two entries, in the order first asked for, so level 7 is at index
    // 0.
    EXPECT_EQ(AnalyticsManager::AnalyticsLevels().size(), 2u);
    EXPECT_EQ(AnalyticsManager::AnalyticsLevels()[0]->FormattedName(), "Level_0007");
}

TEST(SdkLevel, ReportersStartFreshInTheNextWorld) {
    {
        // The list of levels is reached statically and could outlive a world, so the inner scope
        // ends the first world before the second starts.
        SdkWorld sdk;
        sdk.Bootstrap();
        VorplexSDK::Analytics()->GetLevel(3);
        EXPECT_EQ(AnalyticsManager::AnalyticsLevels().size(), 1u);
    }
    SdkWorld sdk;
    sdk.Bootstrap();
    EXPECT_TRUE(AnalyticsManager::AnalyticsLevels().empty());
}

TEST(SdkLevel, ASuccessSendsTheCompletionThenTheSameTimeTwiceAndAFailureLikewise) {
    SdkWorld sdk({.frameTime = 0.5f});
    sdk.Bootstrap();
    AnalyticsManager* analytics = VorplexSDK::Analytics();
    sdk.analytics->ClearEvents();
    // Ten seconds pass before the start, so a time counted from the application's start would read
    // 75.5, not 65.5. ProgressionComplete sends one time itself and PostTime sends another, which
    // gives the pair.
    sdk.tw.Advance(10.0);
    analytics->GetLevel(7).ProgressionStart();
    sdk.tw.Advance(65.5);
    // As the game manager reports a won level.
    analytics->GetLevel(7).ProgressionComplete().PostTime();
    EXPECT_EQ(sdk.Sent(), (std::vector<std::string>{"start:Level_0007", "complete:Level_0007:0",
                                                    "Time:Level_0007=65.5", "Time:Level_0007=65.5"}));

    // If the second start kept the old start time, the result would be 69.5 instead of 4.
    sdk.analytics->ClearEvents();
    analytics->GetLevel(7).ProgressionStart();
    sdk.tw.Advance(4);
    analytics->GetLevel(7).ProgressionFailed().PostTime();
    EXPECT_EQ(sdk.Sent(), (std::vector<std::string>{"start:Level_0007", "fail:Level_0007:0",
                                                    "Time:Level_0007=4", "Time:Level_0007=4"}))
        << "a replay reuses the reporter and restarts its timer";
}

TEST(SdkLevel, TheOtherReportsNameTheirDesignEvents) {
    SdkWorld sdk;
    sdk.Bootstrap();
    sdk.analytics->ClearEvents();
    // Each call returns the reporter, so the reports chain. Seven calls give eight events, because
    // EarnMoney sends its two amounts separately. Reset uses the same event name as Score, with
    // the value 0.
    VorplexSDK::Analytics()
        ->GetLevel(12)
        .Score(40)
        .Progression(55)
        .EarnMoney(3, 90)
        .Reset()
        .Skip()
        .CustomEvent("Chest")
        .CustomEvent("Gems", 2.5f);
    EXPECT_EQ(sdk.Sent(), (std::vector<std::string>{"Level_0012=40", "Progression:Level_0012=55",
                                                    "ClaimableMoney:Level_0012=3", "TotalMoney:Level_0012=90",
                                                    "Level_0012=0", "Skip:Level_0012=0", "Level_0012:Chest",
                                                    "Level_0012:Gems=2.5"}));
}

TEST(SdkLevel, PostTimeWithoutAStartReportsTheTimeSinceTheApplicationStarted) {
    SdkWorld sdk({.frameTime = 0.5f});
    sdk.Bootstrap();
    // With no start reported the timer counts from zero: 24 frames of 0.5 s give 12.
    sdk.tw.Advance(12);
    sdk.analytics->ClearEvents();
    VorplexSDK::Analytics()->GetLevel(1).PostTime();
    EXPECT_EQ(sdk.Sent(), (std::vector<std::string>{"Time:Level_0001=12"}));
}

TEST(SdkLevel, LevelAndDesignEventsBeforeInitializeAreDroppedAndAttributionOnlyLogsThem) {
    SdkWorld sdk;
    // Used on both sides of Bootstrap: the first two calls reach no destination, the later one
    // does.
    auto& internal = VorplexInternal::Analytics();
    internal.LevelStarted("Level_0001");
    internal.CustomEvent("Early", 1);
    EXPECT_TRUE(sdk.Sent().empty());

    sdk.Bootstrap(); // initialises the destinations
    sdk.analytics->ClearEvents();
    CapturedLog log;
    internal.LevelStarted("Level_0001");
    EXPECT_EQ(sdk.Sent(), (std::vector<std::string>{"start:Level_0001"}));
    EXPECT_TRUE(log.Has(LogType::Log,
                        "[Attribution] LevelStarted Level_0001 is not used by the attribution service"));
    for (const auto& e : sdk.attribution->Events())
        EXPECT_NE(e.type, "LevelStarted");
}

TEST(SdkLevel, TheInstallIsReportedOnceAndEachStartCountsASession) {
    TempAssets dir;
    const auto prefsFile = dir.Root() / "prefs.sqlite";
    struct Launch {
        std::vector<std::string> sent;
        std::vector<std::string> attribution, social;
        int sessions = 0;
    };
    // Each call is one run of the application: the world is built on the shared preference file
    // and destroyed on return, so the next launch finds what this one stored. The default of -1
    // tells a missing key from a stored 0.
    auto launch = [&] {
        SdkWorld sdk({.prefsFile = prefsFile});
        sdk.Bootstrap();
        Launch l{sdk.Sent(), {}, {}, sdk.prefs->GetInt("SessionCount", -1)};
        for (const auto& e : sdk.attribution->Events())
            l.attribution.push_back(e.type);
        for (const auto& e : sdk.social->Events())
            l.social.push_back(e.type);
        EXPECT_EQ(sdk.prefs->GetInt("AppInstalledEventFired", -1), 1);
        EXPECT_EQ(sdk.prefs->GetInt("FirstLaunch", -1), 0);
        return l;
    };
    const Launch first = launch();
    EXPECT_EQ(first.sent, (std::vector<std::string>{"FirstAppLaunch", "AppLaunch=1"}));
    EXPECT_EQ(first.attribution, (std::vector<std::string>{"install", "session"}));
    EXPECT_EQ(first.social, (std::vector<std::string>{"activation"}));
    EXPECT_EQ(first.sessions, 1);
    // The first-launch and install events do not come again, while the count goes on from 1 to 2.
    const Launch second = launch();
    EXPECT_EQ(second.sent, (std::vector<std::string>{"AppLaunch=2"}));
    EXPECT_EQ(second.attribution, (std::vector<std::string>{"session"}));
    EXPECT_EQ(second.sessions, 2);
}

// A session count at the int limit stays there instead of wrapping round to a negative count.
TEST(SdkLevel, ASessionCountAtTheIntLimitStaysThere) {
    TempAssets dir;
    const auto prefsFile = dir.Root() / "prefs.sqlite";
    {
        // Saved and closed before the world opens the same file. Adding one to the largest int
        // would be a signed overflow, which is undefined in C++.
        PreferenceStore store(prefsFile);
        store.SetInt("SessionCount", std::numeric_limits<int>::max());
        store.Save();
    }
    SdkWorldOptions options;
    options.prefsFile = prefsFile;
    SdkWorld sdk(options);
    sdk.Bootstrap();
    EXPECT_EQ(sdk.prefs->GetInt("SessionCount", -1), std::numeric_limits<int>::max());
}

TEST(SdkLevel, ASocialSdkWithoutAnAppIdFailsToInitializeAndSaysSo) {
    TempAssets assets;
    assets.Write("resources/VorplexSettings.json",
                 R"({"type": "Vorplex.Internal.GameInfos", "fields": {"GameName": "Placer"}})");
    // Created before Bootstrap, because the failure is logged while the SDK starts. The record
    // holds neither a social id nor an attribution key, so both destinations stay without events.
    CapturedLog log;
    SdkWorld sdk({.assets = assets.Root()});
    sdk.Bootstrap();
    EXPECT_FALSE(sdk.social->IsInitialized());
    EXPECT_TRUE(sdk.social->Events().empty());
    EXPECT_TRUE(log.Has(LogType::Log, "Failed to initialize the social SDK"));
    EXPECT_TRUE(sdk.attribution->IsStopped()) << "no attribution key configured";
    EXPECT_TRUE(sdk.attribution->Events().empty());
}
