#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Engine::Testing;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kScripts = std::filesystem::path(PLACER_SOURCE_DIR) / "tests/e2e/scripts";

struct Purchases {
    double won = -1;       // game seconds at the location's win, -1 if it never came
    int tiers = 0;         // technology tiers bought
    int spots = 0;         // unlock spots opened
    double longestGap = 0; // the longest stretch from the start or a purchase to the next
};

Purchases ReadPurchases(const std::filesystem::path& data, int location) {
    Purchases p;
    double last = -1;
    for (const std::string& line : ReadLines(data / "analytics.ndjson")) {
        if (line.empty()) continue;
        const Json e = Json::parse(line);
        const std::string id = e.value("id", "");
        const double t = e.value("t", 0.0);
        const Json fields = e.value("fields", Json::object());
        if (id == "custom_location_start" && last < 0) last = t;
        const bool tier = id == "custom_techTier_finish";
        const bool spot = id == "customevent_level_finish" &&
                          fields.value("build/purchase_zone_id", "").find("Unlock") == 0;
        const bool win = id == "custom_location_finished" && fields.value("location_number", -1) == location;
        if (!tier && !spot && !win) continue;
        p.tiers += tier;
        p.spots += spot;
        if (last >= 0) p.longestGap = std::max(p.longestGap, t - last);
        last = t;
        if (win && p.won < 0) p.won = t;
    }
    return p;
}

} // namespace

// Each location played the intended way by its script (tests/e2e/scripts/LocationN.txt, written by
// make_location_scripts.py): the gold chain, both spots, every tier of its table, then the coach.
// The win comes inside the location's planned length, and no purchase waits much over a minute for
// the one before it. Locations 1 and 2 start from a fresh player level, as the table lists its tiers
// from level 1.
TEST(LocationRun, EachLocationIsWonTheIntendedWayInItsPlannedTime) {
    struct Case {
        int location;
        double seconds;          // how long the run lasts
        double earliest, latest; // the win's planned window, in game seconds
        int tiers;
    };
    const Case cases[] = {
        {0, 480, 360, 480, 3},
        {1, 740, 600, 720, 3},
        {2, 1000, 840, 990, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("location " + std::to_string(c.location));
        TempAssets dir;
        const auto data = dir.Root() / "data";
        const auto script = kScripts / ("Location" + std::to_string(c.location) + ".txt");
        const PlacerRun run = RunPlacer({"--headless", "--seconds", std::to_string(c.seconds), "--data-dir",
                                         data.string(), "--input", script.string(), "--pref",
                                         "Level=int:" + std::to_string(c.location)});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Purchases p = ReadPurchases(data, c.location);
        EXPECT_GE(p.won, c.earliest) << "won too soon";
        EXPECT_LE(p.won, c.latest) << "won too late, or never (-1)";
        EXPECT_EQ(p.tiers, c.tiers) << "every tier of the table";
        EXPECT_EQ(p.spots, 2) << "the automated melter's spot and the jewelry spot";
        EXPECT_LE(p.longestGap, 240) << "a purchase at least every four minutes";
        PreferenceStore store(data / "prefs.sqlite");
        EXPECT_NE(store.GetInt("Level", -1), c.location) << "the game moved on";
        EXPECT_EQ(store.GetInt("PlayerNuggetsUnlock", 0), 1);
        EXPECT_EQ(store.GetInt("PlayerGoldsUnlock", 0), 1) << "the gold chain was played";
    }
}
