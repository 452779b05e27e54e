#include "tests/support/RunPlacer.h"
#include "tests/support/SceneJson.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TempAssets.h"

#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Engine::Testing;
using Json = nlohmann::json;

namespace {

Json Location0() {
    return Json::parse(ReadFile(std::filesystem::path(PLACER_SOURCE_DIR) / "assets/scenes/Location0.json"), nullptr,
                       true, /*ignore_comments=*/true);
}

// The log's lines that begin with `prefix` (after the level word), in order.
std::vector<std::string> LogLines(const std::filesystem::path& data, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : ReadLines(data / "log.txt")) {
        const std::size_t at = line.find(prefix);
        if (at != std::string::npos && at < 12) out.push_back(line.substr(at));
    }
    return out;
}

// The analytics events, short: "progression complete Level_0000", "Time:Level_0000",
// "custom_location_start 1".
std::vector<std::string> Reports(const std::filesystem::path& data) {
    std::vector<std::string> out;
    for (const std::string& line : ReadLines(data / "analytics.ndjson")) {
        if (line.empty()) continue;
        const Json e = Json::parse(line);
        if (e.value("type", "") == "progression") {
            out.push_back("progression " + e.value("status", "") + " " + e["ids"][0].get<std::string>());
            continue;
        }
        const std::string id = e.value("id", "");
        if (id.rfind("Time:", 0) == 0) out.push_back(id);
        else if (id == "custom_location_start" || id == "custom_location_finished")
            out.push_back(id + " " + std::to_string(e["fields"].value("location_number", -1)));
    }
    return out;
}

// The goal line's dark panel near the top of the screen, at its centre (y up from the bottom).
bool GoalPanelAt(const RgbImage& image) {
    const Pixel p = PixelAt(image, 40, 1170 - 175);
    return p.r < 110 && p.g < 80 && p.b < 60;
}

} // namespace

// A fresh install plays the gold chain (it goes to the furnace without stepping on the table): the
// tutorial writes one goal at each of its steps, and the goal line is on the screen in play.
TEST(GuideRun, TheTutorialWritesAGoalAtEachStepOfTheGoldChain) {
    TempAssets dir;
    const auto data = dir.Root() / "data";
    const auto shots = dir.Root() / "shots";
    std::filesystem::create_directories(shots);
    const PlacerRun run = RunPlacerOffscreen({"--headless", "--data-dir", data.string(), "--input",
                                     (std::filesystem::path(PLACER_SOURCE_DIR) / "tests/e2e/scripts/GoldChain.txt").string(),
                                     "--seconds", "24", "--screenshot", (shots / "shot-%d.png").string(), "--at",
                                     "2"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> goals = LogLines(data, "Goal: ");
    const std::vector<std::string> tutorial = {
        "Goal: Walk into the river",       "Goal: Walk down the river to fill up", "Goal: Take the dirt to the sieve",
        "Goal: Lift your finger to sieve", "Goal: Drag the sieve to wash it",      "Goal: Melt gold for the table's tier",
        "Goal: Drag the crucible to stir", "Goal: Buy a tier at the table"};
    ASSERT_GE(goals.size(), tutorial.size()) << ReadFile(data / "log.txt");
    EXPECT_EQ(std::vector<std::string>(goals.begin(), goals.begin() + static_cast<long>(tutorial.size())), tutorial);
    // After the tutorial the pointer writes the next goal: with one bar nothing is affordable, and the
    // tier on sale asks for more bars.
    EXPECT_EQ(goals.back(), "Goal: Melt gold bars for the table's tier");

    const std::vector<RgbImage> images = ReadShots(shots);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(GoalPanelAt(images[0])) << "the goal line in play";
}

// With gold, money and jewelry for every tier, the player walks onto the technology table and stays:
// each tier starts paying when the one before is bought, until the table shuts.
TEST(GuideRun, TheTableSellsTierAfterTierWhileThePlayerStaysOnIt) {
    const Json location = Location0();
    const Json* table = FieldsOf(location, "TechTable", "TechnologyTable");
    ASSERT_TRUE(table);
    const Json& tiers = (*table)["_levelData"];
    std::map<std::string, int> price;
    for (const Json& t : tiers)
        price[t["_currencyType"].get<std::string>()] += t["_unlockPrice"].get<int>();
    const std::map<std::string, std::string> keys = {
        {"GOLD", "PlayerGolds"}, {"MONEY", "PlayerMoney"}, {"JEWELRY", "PlayerJewelry"}, {"NUGGET", "PlayerNuggets"}};
    TempAssets dir;
    const auto data = dir.Root() / "data";
    const auto input = dir.Write("stay.txt", "1.0 click MainMenu/Body/Play\n"
                                             "1.5 key d down\n2.0 key d up\n"    // right, then ahead
                                             "2.0 key w down\n2.67 key w up\n"); // onto the table
    std::vector<std::string> args = {"--headless", "--seconds",   "45",          "--data-dir", data.string(),
                                     "--input",    input.string(), "--pref",     "AlreadyLaunch=int:1"};
    const int held = 500;
    for (const auto& [type, total] : price) {
        ASSERT_TRUE(keys.count(type)) << type;
        args.insert(args.end(), {"--pref", keys.at(type) + "=int:" + std::to_string(held)});
    }
    const PlacerRun run = RunPlacer(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PreferenceStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("PlayerLevel", -1), 1 + static_cast<int>(tiers.size())) << "every tier bought";
    for (const auto& [type, total] : price)
        EXPECT_EQ(store.GetInt(keys.at(type), -1), held - total) << type;
    int finished = 0;
    for (const std::string& line : ReadLines(data / "analytics.ndjson"))
        finished += line.find("\"custom_techTier_finish\"") != std::string::npos;
    EXPECT_EQ(finished, static_cast<int>(tiers.size()));
}

// The player, with the coach's spot bought, pays the stage coach of location 0: the coach drives off,
// the result card comes up with a success pulse, its continue button opens the main menu of
// location 1, and play starts there.
// The won level's completion and time go out as docs/analytics.md lists them, and each location
// starts once.
TEST(GuideRun, AWinShowsTheCardAndItsContinueButtonLeadsToLocationOne) {
    TempAssets dir;
    const auto data = dir.Root() / "data";
    const auto shots = dir.Root() / "shots";
    std::filesystem::create_directories(shots);
    const auto input = dir.Write("win.txt", "1.0 click MainMenu/Body/Play\n"
                                            "1.5 key d down\n2.0 key d up\n"  // right, past the table
                                            "2.2 key s down\n3.2 key s up\n"  // back, onto the coach
                                            "9.0 click SuccessView/Body/WinCard/Card/Continue\n"
                                            "10.5 click MainMenu/Body/Play\n");
    const PlacerRun run = RunPlacerOffscreen(
        {"--headless", "--seconds", "12", "--data-dir", data.string(), "--input", input.string(), "--pref",
         "PlayerMoney=int:300", "--pref", "AlreadyLaunch=int:1", "--pref", "UnlockCoach=int:1",
         "--screenshot", (shots / "shot-%d.png").string(), "--at", "8.5", "--at", "10"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PreferenceStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("Level", -1), 1);
    EXPECT_EQ(Reports(data), (std::vector<std::string>{"progression start Level_0000", "custom_location_start 0",
                                                       "progression complete Level_0000", "Time:Level_0000",
                                                       "Time:Level_0000", "custom_location_finished 0",
                                                       "progression start Level_0001", "custom_location_start 1"}));
    const std::vector<std::string> cards = LogLines(data, "Win card: ");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].rfind("Win card: LOCATION 1 COMPLETE / Next, location 2: ", 0), 0u) << cards[0];
    EXPECT_NE(ReadFile(data / "haptics.ndjson").find("\"Success\""), std::string::npos);
    EXPECT_NE(ReadFile(data / "log.txt").find("Load SceneLevel of location-1"), std::string::npos);

    const std::vector<RgbImage> images = ReadShots(shots);
    ASSERT_EQ(images.size(), 2u);
    // The card's continue button (green) at the bottom of the card, then the main menu's play button.
    // No ad network runs, so no banner is shown and the menus use the whole screen.
    const Pixel button = PixelAt(images[0], 270, 585 + 60 - 280 + 80);
    EXPECT_TRUE(button.g > 140 && button.r < 110) << button.r << " " << button.g << " " << button.b;
    const Pixel play = PixelAt(images[1], 270, 180);
    EXPECT_TRUE(play.g > 140 && play.r < 110) << "the main menu after continue";
}
