/*
 * Runs the real program, has it save screenshots as PNG files and compares single pixels with
 * colours and places worked out from the scene's layout. The fixture writes one scene of boxes and
 * UI for each of its tests and starts the program through Shoot; the tests outside it bring their
 * own scenes. Load and At turn a file into colours addressed from the bottom left, the same way
 * scripted taps are, so a position found in a picture can be fed back as input. Near then allows
 * for rounding.
 */
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include "platform/base/Math.h"
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace Engine;
using namespace Engine::Testing;

namespace {

PlacerRun RunRendering(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    return RunPlacerOffscreen(args, env);
}

// A failed read is recorded but does not end the test, and the image comes back as ReadPng left
// it. Assert the size before sampling where a wrong size is possible.
RgbImage Load(const std::filesystem::path& file) {
    RgbImage image;
    std::string error;
    EXPECT_TRUE(ReadPng(file, image, error)) << error;
    return image;
}

// (x, y) with y from the bottom, like screen positions.
Color At(const RgbImage& image, int x, int y) {
    // Image rows run from the top, so y is flipped: in a picture 300 high, y = 0 reads row 299 and
    // y = 299 reads row 0.
    const std::uint8_t* p = image.At(x, image.height - 1 - y);
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
}

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 2.5f / 255) {
    // Only red, green and blue are compared. The default tolerance passes two byte steps and fails
    // three: for an expected 0.8, which is 204, bytes 202 to 206 pass.
    for (int k = 0; k < 3; ++k)
        if (std::abs(actual[k] - expected[k]) > tolerance)
            return ::testing::AssertionFailure()
                   << "(" << actual.r * 255 << ", " << actual.g * 255 << ", " << actual.b * 255
                   << ") instead of (" << expected.r * 255 << ", " << expected.g * 255 << ", "
                   << expected.b * 255 << ")";
    return ::testing::AssertionSuccess();
}

// A camera at (0, 0, -5) looking along +z at an unlit box and a lit one, a sun shining the way the
// camera looks (ambient and sun add up to one on faces turned to the camera), and a canvas with a
// button and a label on a white panel. The screen is 200 x 300.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -5]},
   "components": [{"type": "Camera", "fields": {"backgroundColor": [0.1, 0.2, 0.3, 1]}}, {"type": "CameraBrain"}]},
  {"name": "View", "transform": {"position": [0, 0, -5]}, "components": [{"type": "VirtualCamera"}]},
  {"name": "Sun", "components": [{"type": "DirectionalLight",
     "fields": {"color": [1, 1, 1, 1], "intensity": 0.5, "ambientColor": [0.7071, 0.7071, 0.7071, 1]}}]},
  {"name": "Red", "transform": {"position": [0.9, 0, 0]},
   "components": [{"type": "MeshRenderer", "fields": {"color": [0.8, 0.2, 0.1, 1], "material": "Unlit"}}]},
  {"name": "Green", "transform": {"position": [-0.9, 0, 0]},
   "components": [{"type": "MeshRenderer", "fields": {"color": [0.3, 0.7, 0.2, 1]}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "PointerRaycaster"}], "children": [
    {"name": "Button", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                           "anchoredPosition": [10, 10], "sizeDelta": [80, 40]}},
      {"type": "Image", "fields": {"color": [1, 0.8, 0, 1]}}, {"type": "Button"}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                           "anchoredPosition": [10, -10], "sizeDelta": [180, 50]}},
      {"type": "Image", "fields": {"color": [1, 1, 1, 1]}}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "Text", "fields": {"text": "Gold 42", "fontSize": 30, "alignment": "MiddleCenter",
                                   "color": [0, 0, 0, 1]}}]}]}]}
]})";

struct RenderFixture : ::testing::Test {
    // Has to stay the first member: members are initialised in the order they are declared, and
    // the two below already use the folder.
    TempAssets dir;
    std::filesystem::path scene = dir.Write("Boxes.json", kScene);
    std::string data = (dir.Root() / "data").string();

    // Returns the run unchecked, because some tests expect it to fail. The extra arguments go
    // after the common ones, and every shot of one test shares the same data folder.
    PlacerRun Shoot(const std::string& file, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--scene",    scene.string(), "--window",     "200x300",
                                      "--data-dir", data,           "--screenshot", file};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunRendering(args);
    }
};

} // namespace

TEST_F(RenderFixture, AFrameShowsTheBoxesInTheirColoursAndTheUIOverThem) {
    const auto file = (dir.Root() / "frame.png").string();
    const PlacerRun run = Shoot(file, {"--at", "0.5"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("screenshot " + file), std::string::npos) << run.output;
    const RgbImage image = Load(file);
    // The size comes first, since the sample points below only mean something in a picture of 200
    // x 300.
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 300);
    // Each box's face towards the camera spans about 55 pixels around its centre, 35 pixels off the
    // screen's middle (a unit box 4.5 units away, 60 degrees of view over 300 pixels).
    EXPECT_TRUE(Near(At(image, 135, 150), Color(0.8f, 0.2f, 0.1f, 1)));
    // The lit box shows its plain colour only while ambient and sun add up to one on this face. A
    // fault in the lighting fails here and leaves the unlit red box right.
    EXPECT_TRUE(Near(At(image, 65, 150), Color(0.3f, 0.7f, 0.2f, 1)));
    // At the front faces one unit is about 58 pixels, so red's face, x from 0.4 to 1.4, covers
    // columns 123 to 181 and green's covers 19 to 77. Columns 100 and 5 therefore show the
    // background.
    EXPECT_TRUE(Near(At(image, 100, 150), Color(0.1f, 0.2f, 0.3f, 1))); // between them
    EXPECT_TRUE(Near(At(image, 5, 150), Color(0.1f, 0.2f, 0.3f, 1)));
    // The button, and the label's panel: white at its corners, dark glyphs in its middle.
    EXPECT_TRUE(Near(At(image, 50, 30), Color(1, 0.8f, 0, 1)));
    // The panel hangs 10 pixels from the top left and is 180 x 50, so it covers x 10 to 190 and y
    // 240 to 290. These two points lie two pixels inside opposite corners.
    EXPECT_TRUE(Near(At(image, 12, 288), Color(1, 1, 1, 1)));
    EXPECT_TRUE(Near(At(image, 188, 242), Color(1, 1, 1, 1)));
    int ink = 0;
    // The counted area stays inside the panel, 160 x 40 or 6400 pixels, so nothing dark around the
    // panel counts as ink. With black text on white, the red channel alone tells them apart.
    for (int y = 245; y < 285; ++y)
        for (int x = 20; x < 180; ++x)
            ink += At(image, x, y).r < 0.5f ? 1 : 0;
    EXPECT_GT(ink, 150) << "no text drawn on the panel";
    EXPECT_LT(ink, 40 * 160 / 2) << "the panel is not white behind the text";
}

TEST_F(RenderFixture, TheSameRunTwiceWritesTheSameBytes) {
    const auto a = (dir.Root() / "a.png").string(), b = (dir.Root() / "b.png").string();
    ASSERT_EQ(Shoot(a, {"--at", "1"}).exitCode, 0);
    ASSERT_EQ(Shoot(b, {"--at", "1"}).exitCode, 0);
    const std::string first = ReadFile(a);
    // Two empty files would be equal as well, so the size is checked before the comparison.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, ReadFile(b));
}

TEST_F(RenderFixture, SeveralTimesFillTheFrameNumberAndTheRunLastsUntilTheLast) {
    const auto pattern = (dir.Root() / "shot-%d.png").string();
    // The program runs 60 frames a second, so 0.5 s and 1 s become frames 30 and 60 in the file
    // names. No frame count is given: the last shot alone sets the length of the run.
    const PlacerRun run = Shoot(pattern, {"--at", "0.5", "--at", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.Root() / "shot-30.png")) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.Root() / "shot-60.png")) << run.output;
    EXPECT_NE(run.output.find("ran 60 frames"), std::string::npos) << run.output;
}

TEST_F(RenderFixture, AShotThatCannotBeWrittenOrIsNeverReachedFailsTheRunNamingIt) {
    // The folder is left out on purpose; the program reports it as missing rather than creating
    // it.
    const auto missing = (dir.Root() / "no-such-folder" / "out.png").string();
    PlacerRun run = Shoot(missing, {"--at", "0.5"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(missing), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("does not exist"), std::string::npos) << run.output;

    // Ten frames are a sixth of a second, so the run ends long before the shot at 5 s is due.
    run = Shoot((dir.Root() / "late.png").string(), {"--at", "5", "--frames", "10"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("before the screenshot at 5 s"), std::string::npos) << run.output;

    // Two shots need two names, and without %d the second would overwrite the first. This is
    // refused with exit code 2, where the failures above give 1.
    run = Shoot((dir.Root() / "same.png").string(), {"--at", "1", "--at", "2"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("%d"), std::string::npos) << run.output;
}

TEST_F(RenderFixture, OnlyARunThatTakesScreenshotsStartsGL) {
    // Mesa's EGL says so on stderr when it is asked to start.
    const PlacerRun plain = RunRendering({"--scene", scene.string(), "--frames", "3", "--data-dir", data},
                                         {"EGL_LOG_LEVEL=debug"});
    // The run has to succeed first, or a program that stopped early would also pass for one that
    // never started EGL.
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    EXPECT_EQ(plain.output.find("libEGL"), std::string::npos) << plain.output;
    // The same run with a screenshot added shows that the marker does appear once GL starts;
    // without it, the check above could pass for the wrong reason.
    const PlacerRun shots = RunRendering({"--scene", scene.string(), "--frames", "3", "--data-dir", data,
                                          "--screenshot", (dir.Root() / "x.png").string()},
                                         {"EGL_LOG_LEVEL=debug"});
    ASSERT_EQ(shots.exitCode, 0) << shots.output;
    EXPECT_NE(shots.output.find("libEGL"), std::string::npos) << shots.output;
}

// The window on a virtual display draws what the offscreen run draws.
TEST_F(RenderFixture, AWindowUnderAVirtualDisplayShootsTheSameFrame) {
    // The shell's lookup exits with an error when the tool is absent, and the test is then skipped
    // instead of failing on machines without it.
    if (RunProgram("sh", {"-c", "command -v xvfb-run"}).exitCode != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const auto file = (dir.Root() / "window.png").string();
    // The env command sets the variables for everything it starts. The -n option gives the display
    // number to try first, and -a moves on to a free one if that is taken.
    const PlacerRun run =
        RunProgram("env", {"MESA_SHADER_CACHE_DISABLE=true", "ASAN_OPTIONS=detect_leaks=0", "xvfb-run", "-a",
                           "-n", VirtualDisplayStart(), PlacerBinary(), "--scene", scene.string(), "--window",
                           "200x300", "--data-dir", data, "--frames", "20", "--screenshot", file});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Without a display the program falls back to a headless run and says so, so this line's
    // absence shows that the window path was really taken.
    EXPECT_EQ(run.output.find("running headless"), std::string::npos) << run.output;
    const RgbImage image = Load(file);
    ASSERT_EQ(image.width, 200);
    EXPECT_TRUE(Near(At(image, 135, 150), Color(0.8f, 0.2f, 0.1f, 1)));
    EXPECT_TRUE(Near(At(image, 50, 30), Color(1, 0.8f, 0, 1)));
}

// A picture drawn over an image, the right way up: a 2 x 2 PNG of four colours, stretched over an
// image 100 pixels square, and half of it again through a sprite rectangle over the top-right pixel.
TEST(RenderedPictures, APictureShowsTheRightWayUpAndASpriteRectangleShowsItsPart) {
    TempAssets dir;
    RgbImage picture;
    picture.width = picture.height = 2;
    picture.pixels = {255, 0, 0,   0,   255, 0,    // top: red, green
                      0,   0, 255, 255, 255, 255}; // bottom: blue, white
    std::string error;
    ASSERT_TRUE(WritePng(dir.Root() / "quads.png", picture, error)) << error;
    // The texture path is relative to the folder given as --assets, and the scene names the sprite
    // by its file name without folder or extension.
    dir.Write("resources/Quads.json",
              R"({"type": "Sprite", "fields": {"texture": "quads.png", "rect": [0, 0, 2, 2]}})");
    // The rectangle is x, y, width and height in pixels, counted from the bottom left. So [1, 1,
    // 1, 1] is the top-right pixel, green; counted from the top it would be the white one.
    dir.Write("resources/Green.json",
              R"({"type": "Sprite", "fields": {"texture": "quads.png", "rect": [1, 1, 1, 1]}})");
    const auto scene = dir.Write("Pictures.json", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "All", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "anchoredPosition": [0, 0], "sizeDelta": [100, 100]}},
          {"type": "Image", "fields": {"sprite": {"asset": "Quads"}}}]},
        {"name": "Part", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "anchoredPosition": [100, 0], "sizeDelta": [100, 100]}},
          {"type": "Image", "fields": {"sprite": {"asset": "Green"}}}]}]}]})");
    const auto file = (dir.Root() / "pictures.png").string();
    const PlacerRun run =
        RunRendering({"--scene", scene.string(), "--assets", dir.Root().string(), "--window", "200x100",
                      "--data-dir", (dir.Root() / "data").string(), "--screenshot", file, "--at", "0.1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const RgbImage image = Load(file);
    // The picture's pixel centres land at 25 and 75 after stretching. Samples 10 pixels from the
    // edges lie outside them, where smoothing between neighbours does not mix the colours.
    EXPECT_TRUE(Near(At(image, 10, 90), Color(1, 0, 0, 1)));  // top left
    EXPECT_TRUE(Near(At(image, 90, 90), Color(0, 1, 0, 1)));  // top right
    EXPECT_TRUE(Near(At(image, 10, 10), Color(0, 0, 1, 1)));  // bottom left
    EXPECT_TRUE(Near(At(image, 90, 10), Color(1, 1, 1, 1)));  // bottom right
    // This is the exact middle of the second image, where all four colours would meet if the whole
    // picture were drawn instead of one pixel of it.
    EXPECT_TRUE(Near(At(image, 150, 50), Color(0, 1, 0, 1))); // the sprite's one pixel, all over
}

// A drop-down over a green button on a 200 x 300 screen: a player opens it, taps its second option
// on the list that hangs over the button, and opens it again; the list then marks that option.
TEST(RenderedClicks, ATapOnAnOptionOfAnOpenDropdownChoosesIt) {
    TempAssets dir;
    const auto scene = dir.Write("Choice.json", R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "PointerRaycaster"}], "children": [
    {"name": "Below", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                           "anchoredPosition": [10, -50], "sizeDelta": [180, 120]}},
      {"type": "Image", "fields": {"color": [0.1, 0.6, 0.2, 1]}}, {"type": "Button"}]},
    {"name": "Choice", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                           "anchoredPosition": [10, -10], "sizeDelta": [180, 40]}},
      {"type": "Image", "fields": {"color": [0.92, 0.9, 0.86, 1]}},
      {"type": "Dropdown", "fields": {"options": [{"text": "One"}, {"text": "Two"}, {"text": "Three"}]}}]}]}
]})");
    // The drop-down spans 250..290 from the bottom; its rows 210..250, 170..210 and 130..170.
    const auto script =
        dir.Write("choose.txt", "0.2 click Canvas/Choice\n0.4 tap 180 190\n0.6 click Canvas/Choice\n");
    const auto file = (dir.Root() / "choice.png").string();
    // The shot at 0.8 s comes after the third script line, so it shows the reopened list. The tap
    // at (180, 190) is given as a point because the option rows are not objects in the scene; it
    // also lies over the green button, which must not take it.
    const PlacerRun run = RunRendering({"--scene", scene.string(), "--window", "200x300", "--data-dir",
                                        (dir.Root() / "data").string(), "--input", script.string(),
                                        "--screenshot", file, "--at", "0.8"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const RgbImage image = Load(file);
    // The two colours differ by 51 byte steps in red, 255 against 204, far beyond the tolerance,
    // so a marked row cannot pass for a plain one.
    const Color row(1, 1, 1, 1), chosen(0.8f, 0.86f, 0.95f, 1);
    EXPECT_TRUE(Near(At(image, 180, 230), row)) << "the list is open again over the button";
    EXPECT_TRUE(Near(At(image, 180, 190), chosen)) << "the second option is the chosen one";
    // The third row stays plain, so the mark follows the choice and is not drawn on every row
    // below the first.
    EXPECT_TRUE(Near(At(image, 180, 150), row));
}

// The audio demo as a player sees it: find the drawn Laser button in the picture (the right one of
// the two orange buttons) and tap its middle; the Laser button, not Power-up, must answer.
TEST(RenderedClicks, ATapOnADrawnButtonReachesThatButton) {
    TempAssets dir;
    const auto data = (dir.Root() / "data").string();
    const auto file = (dir.Root() / "audio.png").string();
    // Neither run passes --window, so both use the same default screen size. That has to stay so,
    // or the position found in this picture would point elsewhere in the second run.
    PlacerRun run =
        RunRendering({"--scene", "AudioDemo", "--data-dir", data, "--screenshot", file, "--at", "0.2"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const RgbImage image = Load(file);
    const Color orange(0.7f, 0.4f, 0.15f, 1); // the demo's sound-effect buttons
    // The bounds start inside out, so the first matching pixel sets all four. If none matches,
    // maxX stays at -1, which the assertion after the loop catches.
    int minX = image.width, maxX = -1, minY = image.height, maxY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = image.width / 2; x < image.width; ++x)
            if (Near(At(image, x, y), orange, 0.08f)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "no orange button on the right half";
    // The middle of the bounds is the middle of the button: columns 300 to 400 would give 350.
    // Since At counts y from the bottom as the script does, cy needs no flip.
    const int cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    const auto script =
        dir.Write("tap.txt", "0.3 tap " + std::to_string(cx) + " " + std::to_string(cy) + "\n");
    // This run is headless and takes no screenshot, so it checks that the button lies where it was
    // drawn even when nothing is drawn.
    run = RunPlacer({"--headless", "--scene", "AudioDemo", "--seconds", "1", "--input", script.string(),
                     "--data-dir", data});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Without --verbose the handler's line does not reach the terminal, so the log file is read
    // instead of the run's output.
    const std::string log = ReadFile(std::filesystem::path(data) / "log.txt");
    EXPECT_NE(log.find("OnBtnLaser"), std::string::npos) << "tapped " << cx << "," << cy << "\n" << log;
    EXPECT_EQ(log.find("OnBtnPowerup"), std::string::npos) << log;
}
