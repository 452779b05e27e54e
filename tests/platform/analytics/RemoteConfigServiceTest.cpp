#include "tests/support/TestWorld.h"

#include "platform/analytics/RemoteConfigService.h"
#include "platform/base/Log.h"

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
        std::string text;
        std::string mentions;
    };
    std::string manyKeys = "{";
    for (int i = 0; i < 200000; ++i)
        manyKeys += "\"k" + std::to_string(i) + "\": 1,";
    manyKeys.back() = '}';
    const Case cases[] = {
        {"{\"A/B_Test\": \"True\",\n  oops}", "line 2, column 3"},
        {"[1, 2]", "must be a JSON object"},
        {"{\"InterEvery\": 1e309}", "number overflow parsing '1e309'"},
        {"{\"A/B_Test\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "A/B_Test[0]"},
        {manyKeys, "more than 10000 members"},
        {"{\"Name\": \"" + std::string(5 << 20, 'x') + "\"}", "larger than 4 MiB"},
    };
    for (const Case& c : cases) {
        const auto file = tw.dataDir() / "bad.json";
        std::ofstream(file, std::ios::trunc) << c.text;
        std::map<std::string, std::string> values;
        std::string error;
        EXPECT_FALSE(RemoteConfigSettings::LoadFile(file, values, error)) << c.text.substr(0, 100);
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    std::map<std::string, std::string> values;
    std::string error;
    EXPECT_FALSE(RemoteConfigSettings::LoadFile(tw.dataDir() / "nowhere.json", values, error));
    EXPECT_NE(error.find("nowhere.json"), std::string::npos) << error;
    // A device that never ends and a directory are no configuration either.
    EXPECT_FALSE(RemoteConfigSettings::LoadFile("/dev/zero", values, error));
    EXPECT_NE(error.find("/dev/zero: larger than"), std::string::npos) << error;
    EXPECT_FALSE(RemoteConfigSettings::LoadFile(tw.dataDir(), values, error));
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
}

TEST(RemoteConfigService, TheLastFetchIsKeptAndOfferedFromTheNextStartUntilItsOwnFetch) {
    TestWorld tw;
    const auto cache = tw.dataDir() / RemoteConfigService::kCacheFileName;
    {
        RemoteConfigSettings settings;
        settings.values = {{"A/B_Test", "True"}};
        auto& first = tw->AddSystem<RemoteConfigService>(tw.world(), settings);
        EXPECT_FALSE(first.IsReady()) << "nothing kept yet";
        tw.Advance(1.0);
        ASSERT_TRUE(first.IsReady());
        EXPECT_FALSE(std::filesystem::exists(cache.string() + ".tmp"));
    }
    TestWorld next;
    std::filesystem::copy_file(cache, next.dataDir() / RemoteConfigService::kCacheFileName);
    RemoteConfigSettings settings;
    settings.values = {{"A/B_Test", "False"}, {"InterEvery", "45"}};
    auto& service = next->AddSystem<RemoteConfigService>(next.world(), settings);
    int updates = 0;
    service.OnUpdated().Add([&] { ++updates; });
    EXPECT_TRUE(service.IsReady()) << "the kept configuration is there from the start";
    EXPECT_EQ(service.GetValue("A/B_Test", "?"), "True");
    EXPECT_FALSE(service.HasKey("InterEvery"));
    next.Advance(1.0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(service.GetValue("A/B_Test", "?"), "False") << "the fresh fetch replaces it";
    std::map<std::string, std::string> kept;
    std::string error;
    ASSERT_TRUE(
        RemoteConfigSettings::LoadFile(next.dataDir() / RemoteConfigService::kCacheFileName, kept, error));
    EXPECT_EQ(kept, settings.values);
}

TEST(RemoteConfigService, ADamagedCacheIsIgnoredWithAWarning) {
    TestWorld tw;
    std::ofstream(tw.dataDir() / RemoteConfigService::kCacheFileName) << "{\"A/B_Test\": 1e309}";
    std::vector<std::string> warnings;
    const int owner = 0;
    Debug::OnMessage().Add(
        [&](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Warning) warnings.push_back(m);
        },
        &owner);
    RemoteConfigSettings settings;
    settings.readyDelay = std::nullopt;
    auto& service = tw->AddSystem<RemoteConfigService>(tw.world(), settings);
    Debug::OnMessage().RemoveOwner(&owner);
    EXPECT_FALSE(service.IsReady());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Remote configuration cache ignored"), std::string::npos) << warnings[0];
}
