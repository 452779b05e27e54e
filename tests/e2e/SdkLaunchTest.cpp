#include "tests/support/RunPlacer.h"

#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <unistd.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {
struct RunDir {
    std::filesystem::path path;
    RunDir() {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("placer-e2e-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~RunDir() { std::filesystem::remove_all(path); }
};

std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line));
    return events;
}

// "service:type:id=value" of every event the SDK sends at start, in order.
std::vector<std::string> StartEvents(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) {
        if (e["frame"] != 0) continue;
        std::string s = e["service"].get<std::string>() + ":" + e["type"].get<std::string>();
        if (e.contains("id")) s += ":" + e["id"].get<std::string>();
        if (e.contains("value")) s += "=" + std::to_string(e["value"].get<int>());
        out.push_back(s);
    }
    return out;
}
} // namespace

TEST(SdkLaunch, TheFirstLaunchIsAnInstallAndTheSecondOnlyASecondSession) {
    RunDir dir;
    const auto data = dir.path / "data";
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
    const std::vector<nlohmann::json> secondRun(all.begin() + static_cast<std::ptrdiff_t>(afterFirst.size()),
                                                all.end());
    EXPECT_EQ(StartEvents(secondRun), (std::vector<std::string>{"analytics:design:AppLaunch=2",
                                                                "attribution:session", "social:activation"}));

    PreferenceStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("SessionCount"), 2);
    EXPECT_EQ(store.GetInt("AppInstalledEventFired"), 1);
    EXPECT_EQ(store.GetInt("FirstLaunch", -1), 0);
    EXPECT_EQ(store.GetString("v"), "1.0");
}
