// The edges of location 0 as a player meets them, on a drawn 540 x 1170 screen: the cameras follow
// the player, so a player still on the ground stands on sand, and one at an edge has the void (the
// pale clear colour) beside it on the far side; one that fell sees no sand at all.
#include "tests/support/RunPlacer.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;
using namespace Engine::Testing;

namespace {

bool Near(Pixel p, Pixel q) {
    return std::abs(p.r - q.r) <= 8 && std::abs(p.g - q.g) <= 8 && std::abs(p.b - q.b) <= 8;
}

// The lit sand of location 0 and the clear colour past its edges.
constexpr Pixel kSand{249, 205, 139};
constexpr Pixel kVoid{237, 217, 178};

// The player stands at the middle of the screen, its feet near (270, 584); these points are some 80
// pixels from it, on the side a walk in each direction heads for and on the other.
struct Sides {
    int aheadX, aheadY, behindX, behindY;
};
constexpr Sides kEast{350, 584, 190, 584}, kWest{190, 584, 350, 584}, kNorth{270, 769, 270, 469},
    kSouth{270, 469, 270, 769};

// The screenshots of a run of `script` at the times `at`, in order.
std::vector<RgbImage> RunShots(const std::string& script, double seconds,
                               const std::vector<std::string>& at) {
    TempAssets dir;
    // Without the desert prop past the ground's edges, so the edge shows as the clear colour.
    const auto assets = dir.CopyGameAssets();
    dir.Write("assets/templates/props/Desert.json", "{\"name\": \"Desert\"}\n");
    const auto input = dir.Write("walk.txt", script);
    const auto shots = dir.Root() / "shots";
    std::filesystem::create_directories(shots);
    // Thirty frames a second: the walk runs on the fixed physics step, and half the frames are drawn.
    std::vector<std::string> args{"--headless",
                                  "--fps",
                                  "30",
                                  "--window",
                                  "540x1170",
                                  "--assets",
                                  assets.string(),
                                  "--data-dir",
                                  (dir.Root() / "data").string(),
                                  "--input",
                                  input.string(),
                                  "--pref",
                                  "AlreadyLaunch=int:1",
                                  "--seconds",
                                  std::to_string(seconds),
                                  "--screenshot",
                                  (shots / "shot-%d.png").string()};
    for (const std::string& s : at) {
        args.push_back("--at");
        args.push_back(s);
    }
    const PlacerRun run = RunPlacerOffscreen(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return ReadShots(shots);
}

// On the ground at its edge: sand on the near side, the void ahead.
void ExpectAtTheEdge(const RgbImage& image, const Sides& s) {
    const Pixel behind = PixelAt(image, s.behindX, s.behindY), ahead = PixelAt(image, s.aheadX, s.aheadY);
    EXPECT_TRUE(Near(behind, kSand)) << "still on the ground: " << behind.r << "," << behind.g << ","
                                     << behind.b;
    EXPECT_TRUE(Near(ahead, kVoid)) << "at the edge: " << ahead.r << "," << ahead.g << "," << ahead.b;
}

} // namespace

// From the start, eight seconds of each key in turn: right past the river to the east edge, then
// across the whole width to the west edge, up to the north edge and down the whole length to the
// south edge (the ground is 24 by 40; the player walks 6 a second, 3 in the river). Each shot is
// taken with the key still held, the walk pressing on the edge.
TEST(BoundsRun, HoldingAKeyAcrossTheMapStopsAtEachEdgeOfTheGround) {
    const std::vector<RgbImage> shots =
        RunShots("1.0 click MainMenu/Body/Play\n"
                 "1.5 key d down\n9.5 key d up\n9.5 key a down\n17.5 key a up\n"
                 "17.5 key w down\n25.5 key w up\n25.5 key s down\n33.5 key s up\n",
                 34, {"9.4", "17.4", "25.4", "33.4"});
    ASSERT_EQ(shots.size(), 4u);
    const Sides sides[] = {kEast, kWest, kNorth, kSouth};
    const char* names[] = {"east", "west", "north", "south"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        ExpectAtTheEdge(shots[i], sides[i]);
    }
}

// A player who wades into the river and lets go is carried downstream, out of the river's end, and
// stops at the south edge rather than sliding off it.
TEST(BoundsRun, TheRiversCurrentCarriesAPlayerToTheSouthEdgeNotOverIt) {
    const std::vector<RgbImage> shots =
        RunShots("1.0 click MainMenu/Body/Play\n1.5 key d down\n2.9 key d up\n", 40, {"39.9"});
    ASSERT_EQ(shots.size(), 1u);
    ExpectAtTheEdge(shots[0], {270, 469, 150, 584});
    EXPECT_TRUE(Near(PixelAt(shots[0], 390, 584), kSand)) << "the bank on the other side too";
}
