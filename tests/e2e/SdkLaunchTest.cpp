/*
 * Launches the game twice on one data directory and checks that only the first launch counts as an
 * install. ReadEvents parses the event log, and StartEvents reduces it to short strings that can
 * be compared as an ordered list. The log grows from run to run, so the second launch is judged by
 * what it added. The preference store is read last, once both runs have written to it.
 */
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Expects one JSON value per line; parse throws on anything else, an empty line included, and that
// fails the test.
std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    for (const std::string& line : ReadLines(file))
        events.push_back(nlohmann::json::parse(line));
    return events;
}

// "service:type:id=value" of every event the SDK sends at start, in order.
std::vector<std::string> StartEvents(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) {
        // Later events of the 30 frames are dropped, so the expected lists cover the launch alone.
        if (e["frame"] != 0) continue;
        // "frame", "service" and "type" must be in every event, because indexing a const object
        // with a missing key is undefined; "id" and "value" are optional and looked up first. A
        // design event AppLaunch with value 1 becomes "analytics:design:AppLaunch=1", while a
        // session without either stays "attribution:session".
        std::string s = e["service"].get<std::string>() + ":" + e["type"].get<std::string>();
        if (e.contains("id")) s += ":" + e["id"].get<std::string>();
        if (e.contains("value")) s += "=" + std::to_string(e["value"].get<int>());
        out.push_back(s);
    }
    return out;
}
} // namespace

TEST(SdkLaunch, TheFirstLaunchIsAnInstallAndTheSecondOnlyASecondSession) {
    TempAssets dir;
    const auto data = dir.Root() / "data";
    const std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir", data.string()};
    const PlacerRun first = RunPlacer(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto afterFirst = ReadEvents(data / "analytics.ndjson");
    EXPECT_EQ(StartEvents(afterFirst),
              (std::vector<std::string>{"analytics:design:FirstAppLaunch", "attribution:install",
                                        "analytics:design:AppLaunch=1", "attribution:session",
                                        "social:activation"}));

    const PlacerRun second = RunPlacer(args);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto all = ReadEvents(data / "analytics.ndjson");
    // The file now holds both launches, so as many events as the first one wrote are skipped.
    const std::vector<nlohmann::json> secondRun(all.begin() + static_cast<std::ptrdiff_t>(afterFirst.size()),
                                                all.end());
    EXPECT_EQ(StartEvents(secondRun), (std::vector<std::string>{"analytics:design:AppLaunch=2",
                                                                "attribution:session", "social:activation"}));

    PreferenceStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("SessionCount"), 2);
    EXPECT_EQ(store.GetInt("AppInstalledEventFired"), 1);
    // With -1 as the fallback, a key that was never written cannot pass for a stored 0.
    EXPECT_EQ(store.GetInt("FirstLaunch", -1), 0);
    EXPECT_EQ(store.GetString("v"), "1.0");
}
