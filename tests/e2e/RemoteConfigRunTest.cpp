#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Engine::Testing;

namespace {

std::vector<nlohmann::ordered_json> ReadEvents(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> events;
    for (const std::string& line : ReadLines(file))
        events.push_back(nlohmann::ordered_json::parse(line));
    return events;
}

// Without what the publisher SDK sends before the first frame (install, session, activation).
std::vector<nlohmann::ordered_json> GameEvents(std::vector<nlohmann::ordered_json> events) {
    std::erase_if(events, [](const auto& e) { return e["frame"] == 0; });
    return events;
}
} // namespace

TEST(RemoteConfigRun, TheCohortLabelIsFixedOnTheFirstFrameAndTheFetchIsReportedAfterTheDelay) {
    TempAssets dir;
    const auto config = dir.Root() / "remote.json";
    std::ofstream(config) << R"({"A/B_Test":"True"})";
    const auto data = dir.Root() / "data";
    const PlacerRun run = RunPlacer({"--headless", "--frames", "600", "--data-dir", data.string(),
                                     "--remote-config", config.string(), "--ab-test", "exp7:B"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto events = GameEvents(ReadEvents(data / "analytics.ndjson"));
    ASSERT_FALSE(events.empty());
    const auto& first = events.front();
    EXPECT_EQ(first["id"], "customevent_level_start");
    EXPECT_EQ(first["frame"], 1);
    EXPECT_EQ(first["service"], "analytics");
    EXPECT_EQ(first["type"], "design");
    ASSERT_TRUE(first.contains("fields"));
    EXPECT_EQ(first["fields"].begin().key(), "a/b_test_cohorte");
    EXPECT_EQ(first["fields"]["a/b_test_cohorte"], "Basic");
    EXPECT_EQ(first["fields"]["level_number_"], 0);

    const auto fetched = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e["id"] == "EasyRemoteConfig:RemoteConfigs:A/B_Test:True";
    });
    ASSERT_NE(fetched, events.end());
    EXPECT_GE((*fetched)["t"].get<double>(), 1.0 - 1e-6) << "the default delay is one second";
    const auto ab = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e["id"] == "EasyRemoteConfig:ABTesting:exp7:B";
    });
    EXPECT_NE(ab, events.end());
    const auto keys = std::count_if(events.begin(), events.end(), [](const auto& e) {
        return e["id"].template get<std::string>().rfind("EasyRemoteConfig:RemoteConfigs:", 0) == 0;
    });
    EXPECT_EQ(keys, 6) << "every remote setting of the program is reported";

    PreferenceStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetString("v"), "1.0");
    EXPECT_TRUE(store.HasKey("LevelTimer")) << "the timers are stored on quit";
}

TEST(RemoteConfigRun, NoneMeansTheConfigurationNeverArrives) {
    TempAssets dir;
    const auto data = dir.Root() / "data";
    const PlacerRun run =
        RunPlacer({"--headless", "--frames", "300", "--data-dir", data.string(), "--remote-config", "none"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto events = GameEvents(ReadEvents(data / "analytics.ndjson"));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0]["id"], "customevent_level_start");
    // The rest is the location's own (its technology table's tier start): no remote value arrives.
    for (const auto& e : events)
        EXPECT_NE(e["id"].get<std::string>().rfind("EasyRemoteConfig", 0), 0u) << e.dump();
}

TEST(RemoteConfigRun, AMalformedFileStopsTheRunNamingPathAndPosition) {
    TempAssets dir;
    const auto config = dir.Root() / "broken.json";
    std::ofstream(config) << "{\n  \"A/B_Test\": True\n}";
    const PlacerRun run = RunPlacer({"--headless", "--frames", "10", "--data-dir",
                                     (dir.Root() / "data").string(), "--remote-config", config.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(config.string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("line 2"), std::string::npos) << run.output;
}

TEST(RemoteConfigRun, TheNextLaunchStartsInTheCohortTheLastFetchGave) {
    TempAssets dir;
    const auto config = dir.Root() / "remote.json";
    std::ofstream(config) << R"({"A/B_Test":"True"})";
    const auto data = dir.Root() / "data";
    auto cohortOfFirstLevelStart = [&](std::size_t from) {
        const auto events = ReadEvents(data / "analytics.ndjson");
        for (std::size_t i = from; i < events.size(); ++i)
            if (events[i].value("id", "") == "customevent_level_start")
                return events[i]["fields"]["a/b_test_cohorte"];
        return nlohmann::ordered_json();
    };
    for (int launch = 0; launch < 2; ++launch) {
        const std::size_t before = std::filesystem::exists(data / "analytics.ndjson")
                                       ? ReadEvents(data / "analytics.ndjson").size()
                                       : 0;
        const PlacerRun run = RunPlacer({"--headless", "--frames", "120", "--data-dir", data.string(),
                                         "--remote-config", config.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(cohortOfFirstLevelStart(before), launch == 0 ? "Basic" : "NoTechStation")
            << "launch " << launch + 1;
    }
    EXPECT_EQ(nlohmann::json::parse(ReadFile(data / "remote-config.json")),
              nlohmann::json({{"A/B_Test", "True"}}));
}
