// Where the menus and the HUD land on the screen, read from the run's UI dump (screen pixels,
// origin bottom left): inside the safe area a notched phone reports, and laid out for a landscape
// window.
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

using namespace Engine::Testing;
using Json = nlohmann::json;

namespace {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool Inside(const Box& o) const {
        constexpr float e = 0.5f;
        return x >= o.x - e && y >= o.y - e && x + w <= o.x + o.w + e && y + h <= o.y + o.h + e;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}

const char* const kCounters[] = {
    "MenuManager/InGame/Body/Counters/NuggetCounter", "MenuManager/InGame/Body/Counters/GoldCounter",
    "MenuManager/InGame/Body/Counters/MoneyCounter", "MenuManager/InGame/Body/Counters/JewelryCounter"};
const char* const kMenuControls[] = {"MenuManager/MainMenu/Body/Banner", "MenuManager/MainMenu/Body/Play"};

// A run of two seconds (or `seconds`), in play when `play` (or with the given script), with every
// counter unlocked; the rectangles it ends with.
std::map<std::string, Box> Layout(const std::vector<std::string>& screen, bool play,
                                  const std::string& input = {}, const std::string& seconds = "2") {
    TempAssets dir;
    const auto dump = dir.Root() / "ui.ndjson";
    std::vector<std::string> args = {
        "--headless", "--seconds",   seconds,  "--data-dir",         (dir.Root() / "data").string(),
        "--ui-dump",  dump.string(), "--pref", "AlreadyLaunch=int:1"};
    for (const char* unlock :
         {"PlayerNuggetsUnlock", "PlayerGoldsUnlock", "PlayerMoneyUnlock", "PlayerJewelryUnlock"})
        args.insert(args.end(), {"--pref", std::string(unlock) + "=int:1"});
    const std::string text = play ? "1.0 click MainMenu/Body/Play\n" : input;
    if (!text.empty()) args.insert(args.end(), {"--input", dir.Write("input.txt", text).string()});
    args.insert(args.end(), screen.begin(), screen.end());
    const PlacerRun run = RunPlacer(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::map<std::string, Box> out;
    for (const std::string& line : ReadLines(dump)) {
        if (line.empty()) continue;
        const Json j = Json::parse(line);
        if (j.contains("rect")) out[j["path"]] = {j["rect"][0], j["rect"][1], j["rect"][2], j["rect"][3]};
    }
    return out;
}

} // namespace

// A notched phone's safe area (200 pixels off the bottom, 200 off the top) holds the main menu's
// controls and the HUD's counters; without it they sit elsewhere, so it is the safe area that moved them.
TEST(ScreenLayoutRun, TheMenuAndTheHudSitInsideTheSafeArea) {
    const Box safe{0, 200, 540, 770};
    struct Case {
        const char* name;
        bool play;
        std::vector<const char*> elements;
    };
    const Case cases[] = {
        {"main menu", false, {std::begin(kMenuControls), std::end(kMenuControls)}},
        {"in play", true, {std::begin(kCounters), std::end(kCounters)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fitted = Layout({"--window", "540x1170", "--safe-area", "0,200,540,770"}, c.play);
        const auto whole = Layout({"--window", "540x1170"}, c.play);
        for (const char* path : c.elements) {
            ASSERT_TRUE(fitted.count(path) && whole.count(path)) << path;
            EXPECT_TRUE(fitted.at(path).Inside(safe)) << path << " at " << fitted.at(path);
            EXPECT_FALSE(whole.at(path).Inside(safe)) << path << " at " << whole.at(path);
        }
    }
}

// At 1280 x 720 the counters stand in a column at the left edge, each at its portrait shape, where in
// portrait they make a row across the top; a safe area cut on the left (a phone turned on its side)
// moves the column clear of it.
TEST(ScreenLayoutRun, ALandscapeWindowStacksTheCountersDownTheLeftEdge) {
    const auto portrait = Layout({"--window", "540x1170"}, true);
    const auto landscape = Layout({"--window", "1280x720"}, true);
    const auto notched = Layout({"--window", "1280x720", "--safe-area", "90,0,1190,720"}, true);
    for (const char* path : kCounters)
        ASSERT_TRUE(portrait.count(path) && landscape.count(path) && notched.count(path)) << path;

    const Box screen{0, 0, 1280, 720};
    for (std::size_t i = 0; i < std::size(kCounters); ++i) {
        SCOPED_TRACE(kCounters[i]);
        const Box p = portrait.at(kCounters[i]), l = landscape.at(kCounters[i]), n = notched.at(kCounters[i]);
        EXPECT_TRUE(l.Inside(screen)) << l;
        EXPECT_LT(l.x + l.w, 1280 * 0.2f) << "in the left fifth: " << l;
        EXPECT_NEAR(l.w / l.h, p.w / p.h, 0.01f) << "not stretched";
        EXPECT_GE(n.x, 90) << n;
        if (i == 0) continue;
        const Box lp = landscape.at(kCounters[i - 1]), pp = portrait.at(kCounters[i - 1]);
        EXPECT_FLOAT_EQ(l.x, lp.x) << "one column";
        EXPECT_LE(l.y + l.h, lp.y) << "below the one before, not over it";
        EXPECT_FLOAT_EQ(p.y, pp.y) << "portrait keeps its row";
        EXPECT_GE(p.x, pp.x + pp.w) << "portrait keeps its row";
    }
}

// On the main menu a finger put down outside the safe area (in the notch's strip) lands on the
// menu, as one inside it does: no joystick appears under it.
TEST(ScreenLayoutRun, TheMainMenuTakesTouchesOutsideTheSafeAreaToo) {
    for (const char* at : {"270 100", "270 600", "270 1100"}) {
        SCOPED_TRACE(at);
        const auto layout = Layout({"--window", "540x1170", "--safe-area", "0,200,540,770"}, false,
                                   std::string("1.0 down ") + at + "\n1.2 move 300 150\n");
        EXPECT_TRUE(layout.count("MenuManager/MainMenu/Body/Play")) << "still on the main menu";
        EXPECT_FALSE(layout.count("Joystick/Base")) << "the joystick took the finger";
    }
    // The same finger in play does bring the joystick: the check above can see it.
    const auto inPlay = Layout({"--window", "540x1170", "--safe-area", "0,200,540,770"}, false,
                               "1.0 click MainMenu/Body/Play\n1.5 down 270 100\n1.7 move 300 150\n");
    EXPECT_TRUE(inPlay.count("Joystick/Base"));
}

// A dump the run could not write is refused before the first frame, naming it.
TEST(ScreenLayoutRun, AUiDumpThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    TempAssets dir;
    const struct {
        std::filesystem::path file;
        const char* says;
    } cases[] = {{dir.Root() / "no-such-folder" / "ui.ndjson", "does not exist"},
                 {dir.Root(), "names a folder"}};
    for (const auto& c : cases) {
        const PlacerRun run = RunPlacer({"--headless", "--frames", "5", "--data-dir",
                                         (dir.Root() / "data").string(), "--ui-dump", c.file.string()});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("placer: --ui-dump: cannot write " + c.file.string()), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("ran 5 frames"), std::string::npos) << run.output;
    }
}

// With a banner on screen (the local test network's strip along the bottom, up within eight seconds)
// everything on the main menu and in the HUD sits above it.
TEST(ScreenLayoutRun, TheMenuAndTheHudKeepClearOfTheBanner) {
    for (const bool play : {false, true}) {
        SCOPED_TRACE(play ? "in play" : "main menu");
        const auto layout = Layout({"--window", "540x1170", "--test-ads"}, play, {}, "8");
        ASSERT_TRUE(layout.count("TestAdBanner/Strip")) << "the banner is up";
        const Box strip = layout.at("TestAdBanner/Strip");
        ASSERT_GT(strip.h, 0);
        const std::string body = play ? "MenuManager/InGame/Body" : "MenuManager/MainMenu/Body";
        int seen = 0;
        for (const auto& [path, box] : layout) {
            if (path.rfind(body, 0) != 0) continue;
            ++seen;
            EXPECT_GE(box.y, strip.y + strip.h - 0.5f) << path << " at " << box;
        }
        EXPECT_GE(seen, play ? 5 : 4) << "the body and its controls";
    }
}
