#include "app/CommandLine.h"
#include "app/GameEntry.h"
#include "app/InputScript.h"
#include "app/Runner.h"

#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestWorld.h"

#include "game/liveops/TutoManager.h"
#include "game/player/Player.h"
#include "platform/base/Random.h"
#include "platform/pointer/PointerContacts.h"
#include "platform/render/PngFile.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

using namespace Engine;
using namespace Engine::Testing;
using Json = nlohmann::ordered_json;

namespace {

// The gold chain as a player plays it: river, sieve, collect, melt, collect (24 s).
const std::filesystem::path kChain =
    std::filesystem::path(PLACER_SOURCE_DIR) / "tests/e2e/scripts/GoldChain.txt";
// By then the sieve's nuggets are collected and the melting station is not reached yet.
constexpr double kAfterSieving = 14.4;
constexpr double kAfterMelting = 24;

struct Played {
    PlacerRun run;
    std::filesystem::path data;
    int Stored(const std::string& key) const {
        return PreferenceStore(data / "prefs.sqlite").GetInt(key, -1);
    }
};

Played Play(const TempAssets& dir, double seconds, const std::vector<std::string>& extra = {}) {
    Played p;
    p.data = dir.Root() / "data";
    std::vector<std::string> args{"--headless",    "--seconds", std::to_string(seconds), "--data-dir",
                                  p.data.string(), "--input",   kChain.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    p.run = RunPlacer(args);
    return p;
}

// The mini-game events in order, as "<start|finish> <name> [<count> <seconds>]".
std::vector<std::string> MiniGameEvents(const std::filesystem::path& data) {
    std::vector<std::string> out;
    std::istringstream lines(ReadFile(data / "analytics.ndjson"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        const Json e = Json::parse(line);
        const std::string id = e.value("id", "");
        if (id != "custom_MG_start" && id != "custom_MG_finish ") continue;
        const Json& f = e["fields"];
        std::string text =
            (id == "custom_MG_start" ? "start " : "finish ") + f.value("NameMG_", std::string("?"));
        if (f.contains("actionAmountCount"))
            text += " " + std::to_string(f["actionAmountCount"].get<int>()) + " " +
                    (f["timeSpent_MG"].get<double>() > 0.5 ? "timed" : "0");
        out.push_back(text);
    }
    return out;
}

} // namespace

TEST(GoldChainRun, OneScriptTurnsRiverDirtIntoNuggetsAndNuggetsIntoAGoldBar) {
    TempAssets half, whole;
    const Played sieved = Play(half, kAfterSieving);
    ASSERT_EQ(sieved.run.exitCode, 0) << sieved.run.output;
    const Played melted = Play(whole, kAfterMelting);
    ASSERT_EQ(melted.run.exitCode, 0) << melted.run.output;

    // A full river load of a deck of 5 to 7, raised by the nuggets picked up in the river.
    const int washed = sieved.Stored("PlayerNuggets");
    EXPECT_GE(washed, 5);
    EXPECT_EQ(sieved.Stored("PlayerNuggetsUnlock"), 1);
    EXPECT_EQ(sieved.Stored("PlayerGolds"), 0);
    EXPECT_EQ(sieved.Stored("AlreadyLaunch"), 0);
    // The melt takes the station's 5 and pays one bar, which unlocks gold; grabbing the crucible ended
    // the tutorial for good.
    EXPECT_EQ(melted.Stored("PlayerNuggets"), washed - 5);
    EXPECT_EQ(melted.Stored("PlayerGolds"), 1);
    EXPECT_EQ(melted.Stored("PlayerGoldsUnlock"), 1);
    EXPECT_EQ(melted.Stored("AlreadyLaunch"), 1);
    EXPECT_EQ(melted.Stored("DigMini"), 1);
    EXPECT_EQ(melted.Stored("SieveMini"), 1);
    EXPECT_EQ(melted.Stored("MeltMini"), 1);

    const std::vector<std::string> expected{
        // Into the river.
        "finish Dig 1 0", "start Dig",
        // The sieving run starts: the dig ends, then the sieve's counter sends its finish before its start.
        "finish Dig 1 timed", "finish Sieve 1 0", "start Sieve",
        // Washed.
        "finish Sieve 1 timed",
        // The melting run starts, then the gold is molten.
        "finish Melt 1 0", "start Melt", "finish Melt 1 timed"}; // molten
    std::vector<std::string> events = MiniGameEvents(melted.data);
    EXPECT_EQ(events, expected);
    events = MiniGameEvents(sieved.data);
    EXPECT_EQ(events, std::vector<std::string>(expected.begin(), expected.begin() + 6));
}

namespace {

// The game run in this process the way the runner runs it (headless, seed 1, 60 frames a second), so
// a test can look at the tutorial between the script's events.
class InProcessGame {
public:
    explicit InProcessGame(const std::filesystem::path& assets = std::filesystem::path(PLACER_SOURCE_DIR) /
                                                                 "assets",
                           const std::filesystem::path& input = kChain)
        : w(assets) {
        w->GetScreen().SetSize(540, 1170);
        Random::InitState(1);
        Placer::InstallServices(w.world(), true, {});
        std::string error;
        EXPECT_TRUE(script.Load(input, error)) << error;
        script.SetClickResolver(&UISystem::ScreenCentreOf);
        script.SetPointResolver(&PointerContacts::ScreenPointOf);
        EXPECT_TRUE(Placer::StartGame(w.world(), Placer::RunOptions{}, error)) << error;
    }

    // Plays the script on until `seconds` of game time.
    void Until(double seconds) {
        Clock& clock = w->GetClock();
        while (clock.GameTime() + 1e-9 < seconds) {
            std::string error;
            ASSERT_TRUE(script.Feed(w.world(), clock.GameTime() + w.frameTime, error)) << error;
            w.Step();
        }
    }

    TestWorld w;
    Placer::InputScript script;
};

bool Shown(const Weak<SceneObject>& guide) {
    return guide.Get() && guide.Get()->ActiveSelf();
}

} // namespace

TEST(GoldChainRun, TheTutorialWalksTheFirstChainStepByStepAndEndsOnGrabbingTheCrucible) {
    InProcessGame game;
    struct Moment {
        double at;
        const char* what;
        int step;
        bool river, sieve, finger, swerve, techno, done;
    };
    const Moment moments[] = {
        {1.4, "play: the arrow to the river", 1, true, false, false, false, false, false},
        {2.6, "in the river: its arrow goes", 1, false, false, false, false, false, false},
        {7.0, "the gauge is full: the arrow to the sieve", 2, false, true, false, false, false, false},
        {8.3, "in the sieving zone, the run started: the swipe hint", 3, false, false, false, true, false,
         false},
        {9.05, "the sieve is pressed: the hint goes", 3, false, false, false, false, false, false},
        {12.1, "the sieving run is left: the arrow to the table", 3, false, false, false, false, true, false},
        {16.5, "the melting run started: the swipe hint again", 3, false, false, false, true, true, false},
        {16.85, "the crucible is grabbed: the tutorial is over", 3, false, false, false, false, true, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        game.Until(m.at);
        const TutoManager* tuto = TutoManager::Instance();
        ASSERT_NE(tuto, nullptr);
        EXPECT_EQ(tuto->tutoStep, m.step);
        EXPECT_EQ(Shown(tuto->_riverArrow), m.river);
        EXPECT_EQ(Shown(tuto->_sieveArrow), m.sieve);
        EXPECT_EQ(Shown(tuto->_upFingerSieve), m.finger);
        EXPECT_EQ(Shown(tuto->_swerveTuto), m.swerve);
        EXPECT_EQ(Shown(tuto->_technoArrow), m.techno);
        EXPECT_EQ(tuto->_alreadyLaunch, m.done);
    }
    EXPECT_TRUE(TutoManager::Instance()->upFingerFeedback)
        << "the finger hint was shown on entering the zone";
}

TEST(GoldChainRun, WhileAMiniGameRunsTheHiddenCharacterTakesItsPlateAndItsStackAlong) {
    // The camera looks at the sieve or the crucible over the spot where the player stands.
    InProcessGame game;
    const auto shown = [](const Weak<SceneObject>& o) { return o.Get() && o.Get()->ActiveInHierarchy(); };
    game.Until(8.3);
    const Player* player = Player::Instance();
    ASSERT_TRUE(player->miniGame) << "sieving";
    ASSERT_TRUE(player->Dirt()._plate.Get() && player->Dirt()._plate->ActiveSelf()) << "the plate is carried in";
    EXPECT_FALSE(shown(player->Dirt()._plate));
    game.Until(12.1);
    ASSERT_FALSE(player->miniGame);
    EXPECT_FALSE(shown(player->Dirt()._plate)) << "emptied at the exit";
    game.Until(16.5);
    ASSERT_TRUE(player->miniGame) << "melting";
    ASSERT_FALSE(player->Stacks().StackObjects().empty());
    for (const auto& item : player->Stacks().StackObjects())
        EXPECT_FALSE(shown(item));
    game.Until(21);
    ASSERT_FALSE(player->miniGame);
    // Back with the character: every item the stack draws; those past its shown limit stay hidden
    // by the limit alone.
    const auto& items = player->Stacks().StackObjects();
    const std::size_t limit = static_cast<std::size_t>(player->Stacks()._shownItemLimit);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (limit == 0 || i < limit) {
            EXPECT_TRUE(shown(items[i])) << "back with the character: " << i;
        } else {
            EXPECT_FALSE(items[i]->ActiveSelf()) << "past the shown limit: " << i;
        }
    }
}

namespace {

// Every id in the tree and every reference to one gets `suffix`, so a copy stands beside its original.
void RenameIds(Json& j, const std::string& suffix) {
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            if ((key == "id" || key == "ref") && value.is_string())
                value = value.get<std::string>() + suffix;
            else
                RenameIds(value, suffix);
        }
    } else if (j.is_array()) {
        for (Json& e : j)
            RenameIds(e, suffix);
    }
}

} // namespace

TEST(GoldChainRun, WithTwoStationsOfAKindTheExitPaysTheOneThatRan) {
    // A second sieving and a second melting station after the first ones in location 0, far from the
    // way: each starts after its twin, so it registered with the HUD last.
    TempAssets dir;
    const auto assets = dir.CopyGameAssets();
    const auto path = assets / "scenes" / "Location0.json";
    Json scene = Json::parse(ReadFile(path), nullptr, true, /*ignore_comments=*/true);
    Json& children = scene["objects"][0]["children"];
    for (const char* name : {"SievingStation", "MeltingStation"}) {
        auto station = std::find_if(children.begin(), children.end(),
                                    [&](const Json& o) { return o.value("name", "") == name; });
        ASSERT_NE(station, children.end());
        Json twin = *station;
        twin["name"] = std::string(name) + "B";
        twin["transform"]["position"] = {-8, 0, std::string(name) == "SievingStation" ? 12 : 17};
        RenameIds(twin, "B");
        children.insert(station + 1, twin);
    }
    std::ofstream(path) << scene.dump(2);

    const Played played = Play(dir, kAfterMelting, {"--assets", assets.string()});
    ASSERT_EQ(played.run.exitCode, 0) << played.run.output;
    EXPECT_GE(played.Stored("PlayerNuggets"), 0);
    EXPECT_EQ(played.Stored("SieveMini"), 1);
    EXPECT_EQ(played.Stored("MeltMini"), 1) << "the sieving run was left and its nuggets paid the melt";
    EXPECT_EQ(played.Stored("PlayerGolds"), 1) << "the bar of the station that ran was thrown";
}

TEST(GoldChainRun, EachMiniGameCameraShowsItsDraggedObject) {
    TempAssets dir;
    const std::string shots = (dir.Root() / "shot%d.png").string();
    // No display at all: SDL's offscreen driver and Mesa's software renderer draw the pictures.
    const PlacerRun run =
        RunPlacerOffscreen({"--seconds", "17", "--data-dir", (dir.Root() / "data").string(), "--input",
                            kChain.string(), "--screenshot", shots, "--at", "9.05", "--at", "16.85"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Just pressed, before any washing or stirring shows a panel: the middle of the picture is the sieve,
    // then the crucible, not the empty background.
    for (const char* frame : {"543", "1011"}) {
        SCOPED_TRACE(frame);
        RgbImage image;
        std::string error;
        ASSERT_TRUE(ReadPng(dir.Root() / ("shot" + std::string(frame) + ".png"), image, error)) << error;
        const std::uint8_t* centre = image.At(image.width / 2, image.height / 2);
        const int background[3] = {237, 217, 179}; // the camera's clear colour
        int difference = 0;
        for (int k = 0; k < 3; ++k)
            difference += std::abs(centre[k] - background[k]);
        EXPECT_GT(difference, 40) << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]);
    }
}

namespace {

// Location 0 with its sieving station moved to `at` and turned a quarter round, in a copy of the
// assets, and the chain's script cut short: the plate is filled in the river and the finger lifted in
// the moved station's zone at `release`.
struct MovedSieve {
    static constexpr double kRelease = 6.9;
    TempAssets dir;
    std::filesystem::path assets = dir.Root() / "assets";
    std::filesystem::path input = dir.Root() / "MovedSieve.txt";

    MovedSieve() {
        std::filesystem::copy(std::filesystem::path(PLACER_SOURCE_DIR) / "assets", assets,
                              std::filesystem::copy_options::recursive);
        const auto path = assets / "scenes" / "Location0.json";
        Json scene = Json::parse(ReadFile(path), nullptr, true, /*ignore_comments=*/true);
        for (Json& o : scene["objects"][0]["children"])
            if (o.value("name", "") == "SievingStation")
                o["transform"] = {{"position", {2.5, 0, -14}}, {"rotation", {{"euler", {0, 90, 0}}}}};
        std::ofstream(path) << scene.dump(2);
        std::ofstream script(input);
        for (const std::string& line : ReadLines(kChain)) {
            script << line << "\n";
            if (line == "6.05 key s up") break;
        }
        script << kRelease << " key a up\n";
    }
};

} // namespace

TEST(GoldChainRun, TheSievingCameraFramesTheStationThatRunsWhereverTheLocationPutsIt) {
    MovedSieve moved;
    const double blended = MovedSieve::kRelease + 0.8; // the run started and the half-second blend is over
    {
        InProcessGame game(moved.assets, moved.input);
        game.Until(blended);
        ASSERT_TRUE(Player::Instance()->miniGame) << "the run started in the moved station";
        Vector2 sieve;
        ASSERT_TRUE(PointerContacts::ScreenPointOf(game.w.world(), "Location0/SievingStation/Sieve", sieve))
            << "the sieve is in front of the camera";
        const Vector2 centre(540 / 2.0f, 1170 / 2.0f);
        EXPECT_LT(glm::length(sieve - centre), 30) << sieve.x << "," << sieve.y;
    }
    // And as the player sees it: the middle of the picture is the sieve, not the background nor the
    // bare ground around it.
    const std::string shots = (moved.dir.Root() / "shot%d.png").string();
    const PlacerRun run = RunPlacerOffscreen({"--seconds", std::to_string(blended + 0.1), "--data-dir",
                                              (moved.dir.Root() / "data").string(), "--assets",
                                              moved.assets.string(), "--input", moved.input.string(),
                                              "--screenshot", shots, "--at", std::to_string(blended)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    RgbImage image;
    std::string error;
    const auto shot = moved.dir.Root() / ("shot" + std::to_string(int(std::lround(blended * 60))) + ".png");
    ASSERT_TRUE(ReadPng(shot, image, error)) << error;
    const std::uint8_t* centre = image.At(image.width / 2, image.height / 2);
    const std::uint8_t* ground = image.At(image.width / 2, image.height / 40); // near the bottom edge
    const int background[3] = {237, 217, 179};
    int fromBackground = 0, fromGround = 0;
    for (int k = 0; k < 3; ++k) {
        fromBackground += std::abs(centre[k] - background[k]);
        fromGround += std::abs(centre[k] - ground[k]);
    }
    EXPECT_GT(fromBackground, 40) << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]);
    EXPECT_GT(fromGround, 40) << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]);
}
