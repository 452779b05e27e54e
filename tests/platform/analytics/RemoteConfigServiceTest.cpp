#include "tests/support/TestWorld.h"

#include "platform/analytics/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;
using namespace Engine::Testing;

TEST(RemoteConfigService, BecomesReadyAfterTheDelayOnTheUnscaledClockAndNotifiesOnce) {
    TestWorld tw(0.1f);
    RemoteConfigSettings settings;
    settings.values = {{"A/B_Test", "True"}};
    settings.readyDelay = 0.5;
    auto& remote = tw->AddSystem<RemoteConfigService>(tw.world(), settings);
    int updates = 0;
    remote.OnUpdated().Add([&] { ++updates; });
    tw->GetClock().SetTimeScale(0); // the game clock stands still; the delay still runs out

    tw.Step(4);
    EXPECT_FALSE(remote.IsReady());
    EXPECT_EQ(remote.GetValue("A/B_Test", "fallback"), "fallback");
    tw.Step(1);
    EXPECT_TRUE(remote.IsReady());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(remote.GetValue("A/B_Test", "fallback"), "True");
    EXPECT_EQ(remote.GetValue("absent", "fallback"), "fallback");
    tw.Step(10);
    EXPECT_EQ(updates, 1);

    remote.Update({{"Test Remote", "4"}});
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(remote.HasKey("A/B_Test"));
    EXPECT_EQ(remote.GetValue("Test Remote", ""), "4");
}

TEST(RemoteConfigService, WithoutADelayItNeverBecomesReady) {
    TestWorld tw;
    RemoteConfigSettings settings;
    settings.readyDelay.reset();
    settings.abTestId = "exp";
    settings.abTestVariantId = "b";
    auto& remote = tw->AddSystem<RemoteConfigService>(tw.world(), settings);
    tw.Advance(60);
    EXPECT_FALSE(remote.IsReady());
    EXPECT_EQ(remote.AbTestId(), "exp");
    EXPECT_EQ(remote.AbTestVariantId(), "b");
}

TEST(RemoteConfigSettings, AFileGivesEveryValueAsText) {
    TestWorld tw;
    const auto file = tw.dataDir() / "remote.json";
    std::ofstream(file) << R"({
        // comments are allowed
        "A/B_Test": true, "Other": "True", "InterEvery": 45, "Ratio": 0.25, "Name": "x y"
    })";
    std::map<std::string, std::string> values;
    std::string error;
    ASSERT_TRUE(RemoteConfigSettings::LoadFile(file, values, error)) << error;
    const std::map<std::string, std::string> expected = {
        {"A/B_Test", "true"}, {"Other", "True"}, {"InterEvery", "45"}, {"Ratio", "0.25"}, {"Name", "x y"}};
    EXPECT_EQ(values, expected);
}

TEST(RemoteConfigSettings, BadFilesAreErrorsNamingThePathAndPosition) {
    TestWorld tw;
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"{\"A/B_Test\": \"True\",\n  oops}", "line 2, column 3"},
        {"[1, 2]", "must be a JSON object"},
    };
    for (const Case& c : cases) {
        const auto file = tw.dataDir() / "bad.json";
        std::ofstream(file, std::ios::trunc) << c.text;
        std::map<std::string, std::string> values;
        std::string error;
        EXPECT_FALSE(RemoteConfigSettings::LoadFile(file, values, error)) << c.text;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    std::map<std::string, std::string> values;
    std::string error;
    EXPECT_FALSE(RemoteConfigSettings::LoadFile(tw.dataDir() / "nowhere.json", values, error));
    EXPECT_NE(error.find("nowhere.json"), std::string::npos) << error;
}
