/*
 * Runs the program with different remote configurations and reads the analytics log, the stored
 * preferences and the configuration cache it leaves behind. A file given with --remote-config
 * stands for the server's answer, and "none" for a launch on which no answer comes. The tests
 * follow one rule across launches: the cohort is settled when a launch starts, so a fetched value
 * changes only the next one. Tests with several launches keep one data folder, because the cache
 * that carries the value over lies there, and they tell the launches apart by their place in the
 * growing analytics log.
 */
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// One JSON object per line, kept in file order. The ordered type also keeps the order of fields
// within an event, which one test below relies on.
std::vector<nlohmann::ordered_json> ReadEvents(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> events;
    for (const std::string& line : ReadLines(file))
        events.push_back(nlohmann::ordered_json::parse(line));
    return events;
}

// Without what the publisher SDK sends before the first frame (install, session, activation).
std::vector<nlohmann::ordered_json> GameEvents(std::vector<nlohmann::ordered_json> events) {
    // Works on its own copy, so the caller's list keeps its frame 0 events, and the order of the
    // rest is unchanged.
    std::erase_if(events, [](const auto& e) { return e["frame"] == 0; });
    return events;
}
} // namespace

TEST(RemoteConfigRun, TheCohortLabelIsFixedOnTheFirstFrameAndTheFetchIsReportedAfterTheDelay) {
    TempAssets dir;
    const auto config = dir.Root() / "remote.json";
    // The value is the JSON string "True", not a boolean; the event id and the cache checked in
    // these tests carry the same text.
    std::ofstream(config) << R"({"A/B_Test":"True"})";
    const auto data = dir.Root() / "data";
    // At 60 frames a second this is ten seconds, far longer than the delay before the fetch is
    // reported.
    const PlacerRun run = RunPlacer({"--headless", "--frames", "600", "--data-dir", data.string(),
                                     "--remote-config", config.string(), "--ab-test", "exp7:B"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto events = GameEvents(ReadEvents(data / "analytics.ndjson"));
    ASSERT_FALSE(events.empty());
    // The level start must come before any other event of the game, and on frame 1, so nothing
    // fetched later can have shaped it.
    const auto& first = events.front();
    EXPECT_EQ(first["id"], "customevent_level_start");
    EXPECT_EQ(first["frame"], 1);
    EXPECT_EQ(first["service"], "analytics");
    EXPECT_EQ(first["type"], "design");
    ASSERT_TRUE(first.contains("fields"));
    // Asks for the first field by position, which has meaning only because ordered_json keeps the
    // order written in the file; plain json would sort the keys.
    EXPECT_EQ(first["fields"].begin().key(), "a/b_test_cohorte");
    // Still the default, although the configuration file says "True": the fetch has not been
    // reported at this point.
    EXPECT_EQ(first["fields"]["a/b_test_cohorte"], "Basic");
    EXPECT_EQ(first["fields"]["level_number_"], 0);

    const auto fetched = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e["id"] == "EasyRemoteConfig:RemoteConfigs:A/B_Test:True";
    });
    ASSERT_NE(fetched, events.end());
    // The small allowance absorbs rounding in a time that is summed up frame by frame.
    EXPECT_GE((*fetched)["t"].get<double>(), 1.0 - 1e-6) << "the default delay is one second";
    const auto ab = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e["id"] == "EasyRemoteConfig:ABTesting:exp7:B";
    });
    EXPECT_NE(ab, events.end());
    // Counts by prefix, since the ids end in the setting's name and value. The word template is
    // needed because e has a deduced type in this lambda. A setting added to the program changes
    // the 6 below.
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
    // Five seconds, so that a fetch with the default delay of one second would have shown up in
    // the log.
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

// JSON spells the literal true in lower case, so the bare True on the second line is a syntax
// error, and the message must point at that line.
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

// Two launches with the same file and data folder: the first starts as Basic and caches the
// fetched value, the second starts from that cache.
TEST(RemoteConfigRun, TheNextLaunchStartsInTheCohortTheLastFetchGave) {
    TempAssets dir;
    const auto config = dir.Root() / "remote.json";
    std::ofstream(config) << R"({"A/B_Test":"True"})";
    const auto data = dir.Root() / "data";
    // Looks only at events from index `from` on, since the log still holds those of earlier
    // launches. Without a level start it returns a null value, which equals neither cohort name,
    // so the check fails.
    auto cohortOfFirstLevelStart = [&](std::size_t from) {
        const auto events = ReadEvents(data / "analytics.ndjson");
        for (std::size_t i = from; i < events.size(); ++i)
            if (events[i].value("id", "") == "customevent_level_start")
                return events[i]["fields"]["a/b_test_cohorte"];
        return nlohmann::ordered_json();
    };
    for (int launch = 0; launch < 2; ++launch) {
        // Taken before the run: the number of events so far is the index of this launch's first
        // event. The file does not exist before the first launch, which gives 0.
        const std::size_t before = std::filesystem::exists(data / "analytics.ndjson")
                                       ? ReadEvents(data / "analytics.ndjson").size()
                                       : 0;
        // Two seconds, enough for the fetch to arrive after its delay and be cached for the next
        // launch.
        const PlacerRun run = RunPlacer({"--headless", "--frames", "120", "--data-dir", data.string(),
                                         "--remote-config", config.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(cohortOfFirstLevelStart(before), launch == 0 ? "Basic" : "NoTechStation")
            << "launch " << launch + 1;
    }
    // Compares parsed values, so spacing and key order in the file do not matter. The test ids are
    // empty because no --ab-test was given.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(data / "remote-config.json")),
              nlohmann::json::parse(
                  R"({"format": 2, "values": {"A/B_Test": "True"}, "abTestId": "", "abTestVariantId": ""})"));
}

// Three launches in one data folder: one online that fills the cache, one offline that lives on
// it, and one offline with the cache damaged.
TEST(RemoteConfigRun, AnOfflineLaunchKeepsTheCohortWithItsAbTestAndADamagedCacheFallsBackToTheDefaults) {
    TempAssets dir;
    const auto config = dir.Root() / "remote.json";
    std::ofstream(config) << R"({"A/B_Test":"True"})";
    const auto data = dir.Root() / "data";
    const auto analytics = data / "analytics.ndjson";
    // The events of the launch that starts with the analytics log at `from` lines.
    auto launch = [&](std::vector<std::string> extra) {
        const std::size_t from = std::filesystem::exists(analytics) ? ReadEvents(analytics).size() : 0;
        std::vector<std::string> args = {"--headless", "--frames", "120", "--data-dir", data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const PlacerRun run = RunPlacer(args);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return the events.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const auto all = ReadEvents(analytics);
        // Cuts off the events of earlier launches. If the log held 12 events before the run, the
        // result starts at index 12.
        return std::vector<nlohmann::ordered_json>(all.begin() + static_cast<std::ptrdiff_t>(from),
                                                   all.end());
    };
    auto ids = [](const std::vector<nlohmann::ordered_json>& events) {
        std::vector<std::string> out;
        for (const auto& e : events)
            out.push_back(e.value("id", ""));
        return out;
    };
    auto cohort = [](const std::vector<nlohmann::ordered_json>& events) {
        for (const auto& e : events)
            if (e.value("id", "") == "customevent_level_start") return e["fields"]["a/b_test_cohorte"];
        return nlohmann::ordered_json();
    };
    auto has = [](const std::vector<std::string>& all, const std::string& id) {
        return std::find(all.begin(), all.end(), id) != all.end();
    };

    // Fills the cache with the value and the A/B test, and stores PlayerMoney, which the last
    // check of this test looks for.
    launch({"--remote-config", config.string(), "--ab-test", "exp7:B", "--pref", "PlayerMoney=int:250"});
    const auto offline = launch({"--remote-config", "none"});
    EXPECT_EQ(cohort(offline), "NoTechStation");
    EXPECT_TRUE(has(ids(offline), "EasyRemoteConfig:RemoteConfigs:A/B_Test:True"));
    EXPECT_TRUE(has(ids(offline), "EasyRemoteConfig:ABTesting:exp7:B")) << "the A/B test came back with it";

    // Valid JSON with the expected format number but a string where an object belongs, so it tests
    // the check of the content and not the JSON parser.
    const std::string damaged = R"({"format": 2, "values": "A/B_Test"})";
    std::ofstream(data / "remote-config.json", std::ios::trunc) << damaged;
    const auto fallback = launch({"--remote-config", "none"});
    // The cohort returns to the default rather than staying at the one the cache gave a launch
    // earlier.
    EXPECT_EQ(cohort(fallback), "Basic");
    for (const std::string& id : ids(fallback))
        EXPECT_NE(id.rfind("EasyRemoteConfig", 0), 0u) << id << ": nothing arrived";
    const std::string log = ReadFile(data / "log.txt");
    EXPECT_NE(log.find("Remote configuration cache ignored: " + (data / "remote-config.json").string() +
                       ": \"values\" must be an object of key to value; remote settings keep their defaults"),
              std::string::npos)
        << log;
    // An offline launch must leave the damaged file byte for byte as it found it.
    EXPECT_EQ(ReadFile(data / "remote-config.json"), damaged) << "the next fetch replaces it";
    PreferenceStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("PlayerMoney", -1), 250) << "the saved game is untouched";
}
