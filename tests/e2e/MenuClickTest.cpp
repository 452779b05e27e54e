/*
 * Checks that a click scripted by object path reaches the UI button of that name, at two levels.
 * The first test builds a small canvas in memory, feeds a parsed script into the world and steps
 * it frame by frame. The second writes a scene and scripts to a temporary folder and runs the
 * whole program on them, judging by exit code and output. Both also name a target that cannot be
 * clicked, and expect an error giving the script's name, the line and the path.
 */
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestWorld.h"

#include "app/InputScript.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// A menu scene as a designer writes it: the manager, a main menu shown at start with a play button,
// and a shop that starts hidden. A screen of handlers logs the play button's clicks, so a test sees
// that a tap reached the button and was not swallowed on the way (by the blocker, say).
constexpr const char* kMenuScene = R"({"objects": [
  {"name": "MenuManager", "components": [{"type": "MenuManager"}], "children": [
    {"name": "MainMenu", "components": [
        {"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "PointerRaycaster"},
        {"type": "Menu", "fields": {"showAtInit": true, "body": {"ref": "mainBody"}}}],
     "children": [
       {"name": "Body", "id": "mainBody",
        "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                       {"type": "CanvasGroup"}, {"type": "Body"}],
        "children": [{"name": "Play", "id": "play", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [400, 120]}}, {"type": "Image"}, {"type": "Button"}]}]}]},
    {"name": "Shop", "components": [
        {"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "PointerRaycaster"},
        {"type": "Menu", "fields": {"body": {"ref": "shopBody"}}}],
     "children": [
       {"name": "Body", "id": "shopBody", "components": [{"type": "CanvasGroup"}, {"type": "Body"}],
        "children": [{"name": "Buy", "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]},
  {"name": "Handlers", "components": [{"type": "ExampleUIManager", "fields": {
      "buttons": [{"button": {"ref": "play"}, "handler": "OnBtnMuteMusic"}]}}]}
]})";

} // namespace

TEST(MenuClick, AnInputScriptClicksAButtonByItsObjectPath) {
    TestWorld w;
    w->GetScreen().SetSize(540, 1170);
    w->AddSystem<UISystem>(w.world());
    SceneObject* menu = w.Create("MainMenu");
    menu->AddComponent<Canvas>();
    menu->AddComponent<PointerRaycaster>();
    SceneObject* body = w.Create("Body", menu);
    // Anchors on opposite corners with no size delta make the body fill its parent, so Play's
    // offset counts from the middle of the canvas.
    RectTransform::Of(*body).SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(*body).SetSizeDelta({0, 0});
    SceneObject* play = w.Create("Play", body);
    RectTransform::Of(*play).SetAnchoredPosition({0, -300});
    play->AddComponent<Image>();
    int clicks = 0;
    // The handler counts rather than sets a flag, so a click delivered twice would show up as 2.
    play->AddComponent<Button>()->onClick.Add([&] { ++clicks; });

    Placer::InputScript script;
    std::string error;
    // Parsing accepts the path to Quit, which does not exist: paths are looked up only when their
    // line falls due. The name passed here just labels errors.
    ASSERT_TRUE(
        script.Parse("0.1 click MainMenu/Body/Play\n0.5 click MainMenu/Body/Quit\n", "clicks.txt", error));
    script.SetClickResolver(&UISystem::ScreenCentreOf);
    bool fed = true;
    while (fed && w->GetClock().GameTime() < 1) {
        // Feed gets the time the coming step will reach, so that input due within that frame is in
        // place before the world runs it.
        fed = script.Feed(w.world(), w->GetClock().GameTime() + w.frameTime, error);
        w.Step();
    }
    EXPECT_EQ(clicks, 1);
    // False means the loop ended on the bad second line, not on the one-second limit that keeps it
    // from running on.
    EXPECT_FALSE(fed);
    EXPECT_EQ(error, "clicks.txt:2: no UI element at 'MainMenu/Body/Quit'");
}

TEST(MenuClick, AHeadlessRunClicksShownMenusAndStopsAtHiddenOnes) {
    TempAssets dir;
    const auto scene = dir.Write("Menus.json", kMenuScene);
    const auto data = (dir.Root() / "data").string();
    // Sixty frames are one second, so a click at 0.5 s leaves about half the run for the button to
    // answer.
    const auto shown = dir.Write("play.txt", "0.5 click MainMenu/Body/Play\n");
    // --verbose: the button's report is a plain log line, which the terminal shows only then.
    const PlacerRun ok = RunPlacer({"--headless", "--verbose", "--frames", "60", "--data-dir", data,
                                    "--scene", scene.string(), "--input", shown.string()});
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_NE(ok.output.find("ExampleUIManager OnBtnMuteMusic"), std::string::npos)
        << "the click reached the play button: " << ok.output;
    // A control run: a press near the corner shows that the handler's line comes from the click on
    // Play, not from starting the scene.
    const auto unclicked = dir.Write("wait.txt", "0.5 down 5 5\n0.6 up\n");
    const PlacerRun idle = RunPlacer({"--headless", "--verbose", "--frames", "60", "--data-dir", data,
                                      "--scene", scene.string(), "--input", unclicked.string()});
    EXPECT_EQ(idle.exitCode, 0) << idle.output;
    EXPECT_EQ(idle.output.find("OnBtnMuteMusic"), std::string::npos) << "a tap elsewhere presses nothing";

    // Buy is in the scene, but its menu lacks showAtInit. A hidden element is refused with the
    // same message as one that does not exist.
    const auto hidden = dir.Write("buy.txt", "0.5 click Shop/Body/Buy\n");
    const PlacerRun refused = RunPlacer({"--headless", "--frames", "60", "--data-dir", data, "--scene",
                                         scene.string(), "--input", hidden.string()});
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("buy.txt:1: no UI element at 'Shop/Body/Buy'"), std::string::npos)
        << refused.output;
}
