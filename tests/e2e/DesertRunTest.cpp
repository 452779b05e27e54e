/*
 * Draws a generated scene offscreen once for each pairing of window size and camera pitch, reads
 * the screenshot back and counts the pixels that still show the clear colour. DesertScene builds
 * the scene text, and a case passes only when that count is zero. The cases share one temporary
 * folder and its file names, so each picture must be checked before the next run.
 */
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// The desert alone under a camera that clears to magenta: any magenta pixel is the world's edge.
std::string DesertScene(float pitch) {
    // The pitch is spliced in as the first Euler angle: 50 gives [50.000000, 0, 0].
    return R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera",
   "transform": {"position": [0, 11, -9], "rotation": {"euler": [)" +
           std::to_string(pitch) + R"(, 0, 0]}},
   "components": [{"type": "Camera", "fields": {"backgroundColor": [1, 0, 1, 1]}}]},
  {"name": "Light", "transform": {"rotation": {"euler": [50, 30, 0]}}, "components": [{"type": "DirectionalLight"}]},
  {"template": "props/Desert", "name": "Desert"}]})";
}

} // namespace

TEST(DesertRun, TheDesertAndItsSkyLeaveNoEdgeOfTheWorldAtEitherAspect) {
    TempAssets dir;
    struct Case {
        const char* window;
        float pitch; // the game camera's, and one level enough to see the horizon and the sky
    };
    const Case cases[] = {{"540x1170", 50}, {"1280x720", 50}, {"540x1170", 5}, {"1280x720", 5}, {"1280x720", -20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " pitch " + std::to_string(c.pitch));
        const auto scene = dir.Write("desert.json", DesertScene(c.pitch));
        const auto shot = dir.Root() / "shot.png";
        const PlacerRun run = RunPlacerOffscreen({"--headless", "--window", c.window, "--scene", scene.string(),
                                                  "--data-dir", (dir.Root() / "data").string(), "--screenshot",
                                                  shot.string(), "--at", "0.2"});
        // Going on after a failed run could measure the previous case's picture, still there as
        // shot.png.
        ASSERT_EQ(run.exitCode, 0) << run.output;
        RgbImage image;
        std::string error;
        ASSERT_TRUE(ReadPng(shot, image, error)) << error;
        int edge = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.At(x, y);
                // Adds 1 for a magenta pixel: (255, 0, 255) counts, while (240, 210, 170) fails on
                // green and blue.
                edge += p[0] > 200 && p[1] < 60 && p[2] > 200;
            }
        EXPECT_EQ(edge, 0) << "pixels of the clear colour, out of " << image.width * image.height;
    }
}
