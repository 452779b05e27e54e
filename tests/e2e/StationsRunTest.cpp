#include "tests/support/RunPlacer.h"
#include "tests/support/WalkTo.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TempAssets.h"

#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Engine::Testing;
using Json = nlohmann::json;

// From a store preset with money and gold, and the spot the coach stands on bought, the player walks
// onto the unlock spot left of the start, then to the technology table ahead on the right, then back
// to the stage coach; paying the coach in full wins location 0 and the game moves on to location 1.
// The walk aims at the stations wherever scenes/Location0.json puts them; their prices are read from
// it.
TEST(StationsRun, ASpotATierAndTheStageCoachWinLocationZero) {
    const Json location =
        Json::parse(ReadFile(std::filesystem::path(PLACER_SOURCE_DIR) / "assets/scenes/Location0.json"),
                    nullptr, true, /*ignore_comments=*/true);
    const Json* spot = FieldsOf(location, "UnlockAutomat", "UnlockScript");
    const Json* table = FieldsOf(location, "TechTable", "TechnologyTable");
    const Json* coach = FieldsOf(location, "StageCoach", "StageCoachStation");
    ASSERT_TRUE(spot && table && coach);
    const int spotPrice = (*spot)["_unlockData"]["_unlockPrice"];
    const int tier0 = (*table)["_levelData"][0]["_unlockPrice"];
    const int tier1 = (*table)["_levelData"][1]["_unlockPrice"];
    const int coachPrice = (*coach)["_stageCoachData"]["_unlockPrice"];
    ASSERT_EQ((*spot)["_unlockData"]["_currencyType"], "MONEY");
    ASSERT_EQ((*table)["_levelData"][0]["_currencyType"], "GOLD");
    ASSERT_EQ((*coach)["_stageCoachData"]["_currencyType"], "MONEY");

    TempAssets dir;
    const auto data = dir.Root() / "data";
    const auto input = dir.Write(
        "walk.txt", "1.0 click MainMenu/Body/Play\n" + WalkTo("Stations/UnlockAutomat", 1.5, 3.5) +
                        WalkTo("Stations/TechTable", 6.5, 3.0) + WalkTo("Stations/StageCoach", 11.0, 2.0));
    const int money = 300, gold = 20;
    const PlacerRun run =
        RunPlacer({"--headless", "--seconds", "18", "--data-dir", data.string(), "--input", input.string(),
                   "--pref", "PlayerMoney=int:" + std::to_string(money), "--pref",
                   "PlayerGolds=int:" + std::to_string(gold), "--pref", "UnlockCoach=int:1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    PreferenceStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("Level", -1), 1) << run.output;
    EXPECT_EQ(store.GetInt("PlayerLevel", -1), 2) << "one tier bought";
    // Paid exactly what the three asked, not a unit more.
    EXPECT_EQ(store.GetInt("PlayerMoney", -1), money - spotPrice - coachPrice);
    EXPECT_EQ(store.GetInt("PlayerGolds", -1), gold - tier0);
    // The new level put every station of location 0 back to its full price.
    EXPECT_EQ(store.GetInt("UnlockAutomat_price", -1), spotPrice);
    EXPECT_EQ(store.GetInt("UnlockAutomat", -1), 0);
    EXPECT_EQ(store.GetInt("UnlockCoach", -1), 0) << "the coach is behind its spot again";
    EXPECT_EQ(store.GetInt("TechTable_price", -1), tier1) << "the tier now on sale, at its full price";
    EXPECT_EQ(store.GetInt("StageCoach_price", -1), coachPrice);

    // The spot, the tier and the location finish in that order; the location's start follows its end.
    std::vector<std::string> order;
    for (const std::string& line : ReadLines(data / "analytics.ndjson")) {
        if (line.empty()) continue;
        const Json e = Json::parse(line);
        const std::string id = e.value("id", "");
        const Json fields = e.value("fields", Json::object());
        if (id == "customevent_level_finish")
            order.push_back(id + " " + fields.value("build/purchase_zone_id", ""));
        else if (id == "custom_techTier_finish" || id == "custom_location_finished" ||
                 id == "custom_location_start")
            order.push_back(id + " " + std::to_string(fields.value("location_number", -1)));
    }
    const std::vector<std::string> expected = {
        "custom_location_start 0",    "customevent_level_finish UnlockAutomat",
        "custom_techTier_finish -1",  "customevent_level_finish TechTable",
        "custom_location_finished 0",
    };
    EXPECT_EQ(order, expected);
    EXPECT_NE(ReadFile(data / "log.txt").find("Load SceneLevel of location-1"), std::string::npos);
}

// A fresh store, nothing preset: the player gathers the craft zone's nuggets, trades them for money at
// the convert zone and walks onto the stage coach's place with it, by keys alone. Money comes in, but
// the coach stands behind a spot that opens at the table's last level, so the money buys nothing
// there and the craft zone alone does not win location 0.
TEST(StationsRun, AFreshPlayerAtTheCraftZoneAloneDoesNotWinLocationZeroInTwoMinutes) {
    TempAssets dir;
    const auto data = dir.Root() / "data";
    const auto input = dir.Write("play.txt", "1.0 click MainMenu/Body/Play\n"
                                             // up to the craft zone at (0, 9), then round it
                                             "1.5 key w down\n3.0 key w up\n"
                                             "20 key a down\n20.3 key a up\n"
                                             "40 key d down\n40.6 key d up\n"
                                             "60 key a down\n60.3 key a up\n"
                                             "60.4 key s down\n60.7 key s up\n"
                                             "80 key w down\n80.6 key w up\n"
                                             "100 key s down\n100.3 key s up\n"
                                             // into the nugget zone at (-2.5, 14) for a while
                                             "110 key a down\n110.42 key a up\n"
                                             "110.5 key w down\n111.33 key w up\n"
                                             // right, then down past the table onto the coach at (3, -6)
                                             "126 key d down\n126.92 key d up\n"
                                             "127 key s down\n130.33 key s up\n");
    const PlacerRun run =
        RunPlacer({"--headless", "--seconds", "135", "--data-dir", data.string(), "--input", input.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PreferenceStore store(data / "prefs.sqlite");
    const Json location =
        Json::parse(ReadFile(std::filesystem::path(PLACER_SOURCE_DIR) / "assets/scenes/Location0.json"),
                    nullptr, true, /*ignore_comments=*/true);
    const Json* gate = FieldsOf(location, "UnlockCoach", "UnlockScript");
    ASSERT_TRUE(gate);
    EXPECT_GT((*gate)["_unlockData"]["_levelRequired"].get<int>(), 1)
        << "the coach's spot waits for the table";
    const int gatePrice = (*gate)["_unlockData"]["_unlockPrice"];
    EXPECT_EQ(store.GetInt("Level", -1), 0) << "money " << store.GetInt("PlayerMoney", -1);
    EXPECT_EQ(store.GetInt("PlayerNuggetsUnlock", 0), 1) << "the nuggets were picked up in play";
    EXPECT_GT(store.GetInt("PlayerMoney", -1), 0) << "the convert zone paid, and nothing took it";
    EXPECT_EQ(store.GetInt("UnlockCoach_price", gatePrice), gatePrice) << "the closed spot took nothing";
    EXPECT_EQ(store.GetInt("UnlockCoach", 0), 0);
    int finished = 0;
    for (const std::string& line : ReadLines(data / "analytics.ndjson"))
        finished += line.find("\"custom_location_finished\"") != std::string::npos;
    EXPECT_EQ(finished, 0);
}

// Every location holds the stations' kinds, and each builds without an error when play starts there.
TEST(StationsRun, EveryLocationHasItsStationsAndBuildsCleanly) {
    const char* kinds[] = {"ConvertZone", "AutomatizationMiniGame", "UnlockScript", "TechnologyTable",
                           "StageCoachStation"};
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("location " + std::to_string(level));
        const std::string file = ReadFile(std::filesystem::path(PLACER_SOURCE_DIR) / "assets/scenes" /
                                          ("Location" + std::to_string(level) + ".json"));
        for (const char* kind : kinds)
            EXPECT_NE(file.find("\"type\": \"" + std::string(kind) + "\""), std::string::npos) << kind;
        TempAssets dir;
        const auto data = dir.Root() / "data";
        const PlacerRun run = RunPlacer({"--headless", "--frames", "30", "--data-dir", data.string(),
                                         "--pref", "Level=int:" + std::to_string(level)});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string log = ReadFile(data / "log.txt");
        EXPECT_NE(log.find("Load SceneLevel of location-" + std::to_string(level)), std::string::npos);
        for (const std::string& line : ReadLines(data / "log.txt"))
            EXPECT_NE(line.rfind("error", 0), 0u) << line;
    }
}

// The last payment's piece was in the air when the game closed: the coach's spot bought, the stored
// price says paid, the location was never completed. The next launch completes it and moves on.
TEST(StationsRun, ACoachPaidBeforeTheGameClosedWinsAtTheNextLaunch) {
    TempAssets dir;
    const auto data = dir.Root() / "data";
    const PlacerRun run = RunPlacer({"--headless", "--seconds", "3", "--data-dir", data.string(), "--pref",
                                     "StageCoach_price=int:0", "--pref", "UnlockCoach=int:1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PreferenceStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("Level", -1), 1);
    EXPECT_GT(store.GetInt("StageCoach_price", -1), 0) << "back to full for the next time";
    int finished = 0;
    for (const std::string& line : ReadLines(data / "analytics.ndjson"))
        finished += line.find("\"custom_location_finished\"") != std::string::npos;
    EXPECT_EQ(finished, 1);
    EXPECT_NE(ReadFile(data / "log.txt").find("Load SceneLevel of location-1"), std::string::npos);
}

namespace {

// The fields of the first component of `type` on the object named `name`, to edit.
Json* MutableFieldsOf(Json& o, const std::string& name, const std::string& type) {
    return const_cast<Json*>(FieldsOf(o, name, type));
}

} // namespace

// A location whose data breaks a value its stations declare (a price below 1, a count past its limit)
// is refused as a location with any other mistake is: it does not load, and the error names the file,
// the object and the field; nothing of the refused station reaches the store. A scene opened with
// --scene stops the run with status 1 on the same mistake.
TEST(StationsRun, ALocationWithARefusedValueStopsTheGameAndStoresNothingOfIt) {
    struct Case {
        const char* object;
        const char* type;
        std::vector<std::string> field; // the path into the component's fields
        long long value;
        std::string message;
    };
    const Case cases[] = {
        {"StageCoach", "StageCoachStation", {"_stageCoachData", "_unlockPrice"}, -100,
         "Stations/StageCoach: StageCoachStation._stageCoachData._unlockPrice: must be 1 or more, not -100"},
        {"ConvertNuggetToMoney", "ConvertZone", {"_nbRessourceToPlayer"}, 2147483647,
         "Stations/ConvertNuggetToMoney: ConvertZone._nbRessourceToPlayer: must be at most 1000, not 2147483647"},
        {"AutoMelter", "AutomatizationMiniGame", {"_nbRessourceToPlayer"}, 2147483647,
         "Stations/AutoMelter: AutomatizationMiniGame._nbRessourceToPlayer: must be at most 1000, not "
         "2147483647"},
        {"MeltingStation", "MelteMiniGame", {"_goldBarCreate"}, 2147483647,
         "Location0/MeltingStation: MelteMiniGame._goldBarCreate: must be at most 1000, not 2147483647"},
        {"River", "River", {"_nuggetsPool"}, 100000,
         "Location0/River: River._nuggetsPool: must be at most 1000, not 100000"},
        {"TechTable", "TechnologyTable", {"_levelData", "1", "_unlockPrice"}, 0,
         "Stations/TechTable: TechnologyTable._levelData[1]._unlockPrice: must be 1 or more, not 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempAssets dir;
        const auto assets = dir.CopyGameAssets();
        const auto file = assets / "scenes" / "Location0.json";
        Json location = Json::parse(ReadFile(file), nullptr, true, /*ignore_comments=*/true);
        Json* fields = MutableFieldsOf(location, c.object, c.type);
        ASSERT_TRUE(fields);
        Json* at = fields;
        for (const std::string& step : c.field)
            at = at->is_array() ? &(*at)[std::stoul(step)] : &(*at)[step];
        *at = c.value;
        std::ofstream(file) << location.dump(2);
        const auto data = dir.Root() / "data";
        const PlacerRun run = RunPlacer({"--headless", "--seconds", "3", "--assets", assets.string(),
                                         "--data-dir", data.string()});
        EXPECT_NE(run.output.find("error " + file.string() + ": " + c.message), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("the location location-0 did not load"), std::string::npos) << run.output;
        PreferenceStore store(data / "prefs.sqlite");
        EXPECT_FALSE(store.HasKey("StageCoach_price")) << "a refused location stores no price";
    }
    // Opened on its own, a scene with a refused value stops the run as bad data.
    TempAssets dir;
    const auto scene = dir.Write("Zone.json", R"({"objects": [{"name": "Zone", "components": [
        {"type": "ConvertZone", "fields": {"_nbRessourceToPlayer": 2147483647,
                                           "ConvertRessourceTemplate": {"template": "Money"}}}]}]})");
    const PlacerRun run = RunPlacer({"--headless", "--frames", "3", "--data-dir", (dir.Root() / "data").string(),
                                     "--scene", scene.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(scene.string() +
                              ": Zone: ConvertZone._nbRessourceToPlayer: must be at most 1000, not 2147483647"),
              std::string::npos)
        << run.output;
}
