/*
 * Plays short input scripts through the headless game and judges them by the files it leaves in
 * its data directory. Play writes the script and runs the game, ReadEvents turns the analytics log
 * into JSON values, and Find gives a position in that list, so a test can check order as well as
 * presence. One test follows a click on the Play button through to the location start; the other
 * edits a copy of the scene and shows that the button answers at its new place.
 */
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Engine::Testing;
using Json = nlohmann::ordered_json;

namespace {

// Each non-empty line is parsed as its own JSON document; a malformed line makes the parse throw,
// which fails the test.
std::vector<Json> ReadEvents(const std::filesystem::path& file) {
    std::vector<Json> out;
    std::istringstream lines(ReadFile(file));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) out.push_back(Json::parse(line));
    return out;
}

// The position in `events` of the first event matching, or -1.
int Find(const std::vector<Json>& events, const std::function<bool(const Json&)>& match) {
    for (std::size_t i = 0; i < events.size(); ++i)
        if (match(events[i])) return static_cast<int>(i);
    return -1;
}

// A missing key falls back to a default that cannot match, so events of other kinds are passed
// over without throwing.
bool IsProgressionStartOfLocationZero(const Json& e) {
    return e.value("type", "") == "progression" && e.value("status", "") == "start" &&
           e.value("ids", Json::array()) == Json::array({"Level_0000"});
}

// The check for fields comes first because indexing a const JSON object with a missing key is
// undefined; the default of -1 keeps an event without a number from passing as location 0.
bool IsLocationStart(const Json& e) {
    return e.value("id", "") == "custom_location_start" && e.contains("fields") &&
           e["fields"].value("location_number", -1) == 0;
}

// At 60 frames a second, 150 frames last 2.5 seconds, which leaves 1.5 seconds after an event at
// 1.0.
PlacerRun Play(const TempAssets& dir, const std::string& script, const std::vector<std::string>& extra = {}) {
    const auto input = dir.Write("input.txt", script);
    std::vector<std::string> args = {
        "--headless", "--frames",    "150", "--data-dir", (dir.Root() / "data").string(),
        "--input",    input.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunPlacer(args);
}

} // namespace

TEST(GameFlowRun, ClickingPlayInTheMainMenuStartsLocationZero) {
    TempAssets dir;
    const PlacerRun run = Play(dir, "1.0 click MainMenu/Body/Play\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(ReadFile(dir.Root() / "data" / "log.txt").find("log CLICKED"), std::string::npos);
    const auto events = ReadEvents(dir.Root() / "data" / "analytics.ndjson");
    const int progression = Find(events, IsProgressionStartOfLocationZero);
    const int start = Find(events, IsLocationStart);
    // These must stop the test on failure, since a -1 cast to size_t below would index far outside
    // the list.
    ASSERT_GE(progression, 0) << run.output;
    ASSERT_GE(start, 0) << run.output;
    EXPECT_LT(progression, start) << "the progression start comes first";
    EXPECT_EQ(events[static_cast<std::size_t>(progression)]["frame"],
              events[static_cast<std::size_t>(start)]["frame"]);
    EXPECT_NEAR(events[static_cast<std::size_t>(start)]["t"].get<double>(), 1.0, 0.05);
}

TEST(GameFlowRun, ADesignerMovesThePlayButtonByEditingTheGameScene) {
    TempAssets dir;
    const auto assets = dir.CopyGameAssets();
    const auto scenePath = assets / "scenes" / "Game.json";
    Json scene = Json::parse(ReadFile(scenePath), nullptr, true, /*ignore_comments=*/true);
    // Returns a reference into the scene, so a change made through it reaches the dump.
    auto child = [](Json& o, const std::string& name) -> Json& {
        for (Json& c : o["children"])
            if (c.value("name", "") == name) return c;
        throw std::runtime_error("no " + name);
    };
    Json* menus = nullptr;
    for (Json& o : scene["objects"])
        if (o.value("name", "") == "MenuManager") menus = &o;
    ASSERT_NE(menus, nullptr);
    Json& play = child(child(child(*menus, "MainMenu"), "Body"), "Play");
    play["components"][0]["fields"]["anchoredPosition"] = {0, 700};
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(scenePath) << scene.dump(2);

    // The screen is the canvas's reference size, so canvas units are pixels: the button's centre is
    // now 700 pixels up from the middle of the bottom edge.
    const PlacerRun moved = Play(dir, "1.0 tap 270 700\n", {"--assets", assets.string()});
    ASSERT_EQ(moved.exitCode, 0) << moved.output;
    EXPECT_GE(Find(ReadEvents(dir.Root() / "data" / "analytics.ndjson"), IsLocationStart), 0) << moved.output;

    // A fresh directory keeps the first run's events out of this control run.
    TempAssets before;
    const PlacerRun original = Play(before, "1.0 tap 270 700\n");
    ASSERT_EQ(original.exitCode, 0) << original.output;
    EXPECT_LT(Find(ReadEvents(before.Root() / "data" / "analytics.ndjson"), IsLocationStart), 0)
        << "the shipped scene has no button there";
}
