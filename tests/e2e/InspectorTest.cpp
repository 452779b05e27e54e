// The debug inspector in a drawn frame: the backquote key opens it over the scene, and it lists the
// marked members of the scene's components.
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// A scene of one colour with the pointer hand, whose size, circle and tilt are marked.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [
    {"type": "Camera", "fields": {"backgroundColor": [0.2, 0.6, 0.3, 1]}}, {"type": "CameraBrain"}]},
  {"name": "Hand", "components": [{"type": "UAHand"}]}
]})";

struct InspectorFrame : ::testing::Test {
    TempAssets dir;
    std::filesystem::path scene = dir.Write("Hand.json", kScene);
    std::filesystem::path open = dir.Write("open.txt", "0.2 key ` down\n0.25 key ` up\n");

    RgbImage Shoot(const std::string& name, bool opened) {
        const auto file = (dir.Root() / name).string();
        std::vector<std::string> args{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen",
                                      "MESA_SHADER_CACHE_DISABLE=true", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1",
                                      PlacerBinary(), "--debug-ui", "--headless", "--scene", scene.string(),
                                      "--window", "270x585", "--data-dir", (dir.Root() / "data").string(),
                                      "--seconds", "1", "--screenshot", file};
        if (opened) args.insert(args.end(), {"--input", open.string()});
        const PlacerRun run = RunProgram("env", args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        RgbImage image;
        std::string error;
        EXPECT_TRUE(ReadPng(file, image, error)) << error;
        return image;
    }
};

bool IsBackground(const std::uint8_t* p) {
    return std::abs(p[0] - 51) <= 3 && std::abs(p[1] - 153) <= 3 && std::abs(p[2] - 77) <= 3;
}

TEST_F(InspectorFrame, TheKeyOpensTheWindowOverTheScene) {
    const RgbImage closed = Shoot("closed.png", false);
    const RgbImage opened = Shoot("opened.png", true);
    ASSERT_EQ(opened.width, 270);
    ASSERT_EQ(opened.height, 585);
    ASSERT_EQ(closed.width, 270);

    // Closed, the scene shows everywhere but the corner button.
    int closedScene = 0, openedScene = 0, light = 0, dark = 0;
    for (int y = 0; y < opened.height; ++y)
        for (int x = 0; x < opened.width; ++x) {
            closedScene += IsBackground(closed.At(x, y)) ? 1 : 0;
            openedScene += IsBackground(opened.At(x, y)) ? 1 : 0;
            const std::uint8_t* p = opened.At(x, y);
            light += (p[0] > 200 && p[1] > 200 && p[2] > 200) ? 1 : 0;
            dark += p[0] + p[1] + p[2] < 3 * 80 ? 1 : 0;
        }
    const int all = opened.width * opened.height;
    EXPECT_GT(closedScene, all * 95 / 100);
    EXPECT_LT(closedScene, all) << "the corner button is drawn";
    // Open, the window covers most of the screen, with light text on it.
    EXPECT_LT(openedScene, all * 15 / 100);
    EXPECT_GT(light, 300) << "no text on the window";
    EXPECT_GT(dark, all * 40 / 100) << "the window's dark back is not over the scene";
}

} // namespace
