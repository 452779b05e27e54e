#include "tests/support/RunPlacer.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// The joystick's rim and knob are cream (255, 247, 224); the sand of location 0 is (249, 205, 139).
bool Cream(Pixel p) {
    return p.r >= 240 && p.g >= 230 && p.b >= 200;
}

} // namespace

// Location 0 on a 540 x 1170 screen, as a player meets it: a finger lands at (270, 300) and drags
// up and to the right, past the joystick's reach of 100 pixels, then lifts. Shots before the press,
// in the middle of the drag and after the lift.
TEST(JoystickRun, TheJoystickShowsUnderTheDraggingFingerAndGoesWhenItLifts) {
    TempAssets dir;
    const auto input =
        dir.Write("drag.txt", "1.0 click MainMenu/Body/Play\n2.0 down 270 300\n2.1 move 300 360\n"
                              "2.3 move 420 450\n2.5 move 470 560\n4.0 up\n");
    const auto shots = dir.Root() / "shots";
    std::filesystem::create_directories(shots);
    const PlacerRun run = RunPlacerOffscreen({"--headless",
                                              "--window",
                                              "540x1170",
                                              "--data-dir",
                                              (dir.Root() / "data").string(),
                                              "--input",
                                              input.string(),
                                              "--pref",
                                              "AlreadyLaunch=int:1",
                                              "--pref",
                                              "PlayerNuggets=int:7",
                                              "--pref",
                                              "PlayerNuggetsUnlock=int:1",
                                              "--screenshot",
                                              (shots / "shot-%d.png").string(),
                                              "--at",
                                              "1.9",
                                              "--at",
                                              "3.0",
                                              "--at",
                                              "4.5"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<RgbImage> images = ReadShots(shots);
    ASSERT_EQ(images.size(), 3u);

    // The rim 91 pixels round the press, on the side away from the drag; the knob's centre at
    // 100 pixels towards the finger, (200, 260) away: (331, 379); the finger itself at (470, 560).
    const int rim[][2] = {{179, 300}, {270, 209}, {206, 236}, {334, 236}};
    auto rimShown = [&](const RgbImage& image) {
        return std::all_of(std::begin(rim), std::end(rim),
                           [&](const int* p) { return Cream(PixelAt(image, p[0], p[1])); });
    };
    auto anyShown = [&](const RgbImage& image) {
        bool shown = Cream(PixelAt(image, 331, 379));
        for (const int* p : rim)
            shown = shown || Cream(PixelAt(image, p[0], p[1]));
        return shown;
    };
    const RgbImage &before = images[0], &during = images[1], &after = images[2];
    EXPECT_FALSE(anyShown(before)) << "no joystick before a finger lands";
    EXPECT_TRUE(rimShown(during));
    EXPECT_TRUE(Cream(PixelAt(during, 331, 379))) << "the knob on the rim, towards the finger";
    EXPECT_FALSE(Cream(PixelAt(during, 470, 560))) << "the knob stays within reach, not under the finger";
    EXPECT_FALSE(anyShown(after)) << "gone once the finger lifts";

    // The nugget counter (unlocked) shows its picture: gold in the middle of the icon, the counter's
    // dark brown in the icon's corner, where a plain square would be gold too.
    const Pixel middle = PixelAt(during, 29, 1080), corner = PixelAt(during, 13, 1096);
    EXPECT_GT(middle.r, 200);
    EXPECT_GT(middle.g, 140);
    EXPECT_LT(middle.b, 120);
    EXPECT_LT(corner.r, 110) << corner.r << "," << corner.g << "," << corner.b;
}

// A HUD picture missing from the assets folder stops the game before it starts, naming the file,
// the sprite that wants it and the counter that shows it.
TEST(JoystickRun, AMissingCounterPictureIsNamedWhenTheGameLoads) {
    TempAssets dir;
    const auto assets = dir.CopyGameAssets();
    const auto picture = assets / "sprites" / "jewelry.png";
    ASSERT_TRUE(std::filesystem::remove(picture));
    const PlacerRun run = RunPlacer({"--headless", "--frames", "2", "--assets", assets.string(), "--data-dir",
                                     (dir.Root() / "data").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const std::string& part :
         {"no picture file " + picture.string(), std::string("\"Sprites/JewelryIcon\""),
          std::string("Counters/JewelryCounter/Icon: Image.sprite")})
        EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
}
