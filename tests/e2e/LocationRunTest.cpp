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

struct LocationCase {
    int location;
    int playerLevel;         // the level the earlier locations end on
    double earliest, latest; // the win's planned window, in game seconds
    int tiers;               // the table's tiers the route buys
    double longestGap;       // the longest stretch between two purchases the route may take
};

void PrintTo(const LocationCase& c, std::ostream* os) {
    *os << "location " << c.location;
}

class LocationRun : public ::testing::TestWithParam<LocationCase> {};

// Each location played the intended way by its script (tests/e2e/scripts/LocationN.txt, the bot's
// recorded run, written by make_location_scripts.py): the gold chain, the three spots, every tier of
// the table, then the coach's spot, which the last tier's level opens, and the coach. The win comes
// inside the location's planned length. Each location starts from an empty store at the player
// level the earlier locations end on.
TEST_P(LocationRun, IsWonTheIntendedWayInItsPlannedTime) {
    const LocationCase& c = GetParam();
    TempAssets dir;
    const auto data = dir.Root() / "data";
    const auto script = kScripts / ("Location" + std::to_string(c.location) + ".txt");
    const PlacerRun run = RunPlacer(
        {"--headless", "--seed", "1", "--start-time", "2026-01-01T09:00:00Z", "--seconds",
         std::to_string(c.latest + 30), "--until", "Level>=" + std::to_string(c.location + 1), "--data-dir",
         data.string(), "--input", script.string(), "--pref", "Level=int:" + std::to_string(c.location),
         "--pref", "PlayerLevel=int:" + std::to_string(c.playerLevel)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Purchases p = ReadPurchases(data, c.location);
    EXPECT_GE(p.won, c.earliest) << "won too soon";
    EXPECT_LE(p.won, c.latest) << "won too late, or never (-1)";
    EXPECT_EQ(p.tiers, c.tiers) << "the table's tiers";
    EXPECT_EQ(p.spots, 4) << "the second craft zone, the automated melter, the jewelry zone and the coach";
    EXPECT_LE(p.longestGap, c.longestGap);
    PreferenceStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("Level", -1), c.location + 1) << "the game moved on";
    EXPECT_EQ(store.GetInt("PlayerLevel", -1), c.playerLevel + c.tiers)
        << "the level the next location starts at";
    EXPECT_EQ(store.GetInt("PlayerGoldsUnlock", 0), 1) << "the gold chain was played";
}

// From an empty store: location 0 in about 6 minutes, 1 in about 10, 2 in about 15 (docs/balance.md).
INSTANTIATE_TEST_SUITE_P(EachLocation, LocationRun,
                         ::testing::Values(LocationCase{0, 1, 330, 420, 5, 60},
                                           LocationCase{1, 6, 570, 690, 11, 66},
                                           LocationCase{2, 17, 840, 1020, 17, 70}),
                         [](const auto& info) { return "Location" + std::to_string(info.param.location); });
