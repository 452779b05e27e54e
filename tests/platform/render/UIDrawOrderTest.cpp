/*
 * Checks that UIDrawOrder lists graphics from back to front, by the canvases' sorting order first
 * and by their place in the canvas after that. Both tests build a small tree, step the world once
 * and then read the list. The flag chooses between the screen canvases and the world-space ones.
 * The first test holds the list against RaycastAll, so drawing and touch cannot drift apart
 * unnoticed.
 */
#include "tests/platform/ui/UITestSupport.h"

#include "platform/render/UIRenderer.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using namespace Engine::Testing;

namespace {
// Comparing names instead of pointers makes a failure readable, but tells graphics apart only
// while their owners' names differ.
std::vector<std::string> Names(const std::vector<Graphic*>& graphics) {
    std::vector<std::string> out;
    for (Graphic* g : graphics)
        out.push_back(g->Owner().Name());
    return out;
}
} // namespace

// What is drawn last at a point is what a touch there hits first, whatever the canvases' orders.
TEST(UIDrawOrder, DrawsBackToFrontInTheOrderTouchesFindFrontToBack) {
    UIWorld u;
    // The HUD is created first yet has the higher order, so creation order alone would give the
    // wrong result.
    SceneObject* hud = u.Canvas("Hud", 5);
    SceneObject* menu = u.Canvas("Menu", 0);
    u.Box(hud, "HudPanel", {0, 0, 500, 500});
    u.Box(hud, "HudBadge", {100, 100, 100, 100});
    u.Box(menu, "MenuBack", {0, 0, 800, 800});
    u.Box(menu, "Popup", {50, 50, 300, 300});
    // A nested canvas that sorts on its own, above the HUD.
    SceneObject* popupRoot = &u.Box(menu, "PopupRoot", {50, 50, 300, 300})->Owner();
    // The canvas is added to an object that has a graphic itself, so PopupRoot moves along with
    // its child. Order 9 puts both above the HUD's 5, although their parent canvas has 0.
    auto* nested = popupRoot->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 9;
    u.Box(popupRoot, "PopupButton", {10, 10, 100, 100});
    u.w.Step();

    const std::vector<Graphic*> drawn = UIDrawOrder(u.w.world(), false);
    EXPECT_EQ(Names(drawn), (std::vector<std::string>{"MenuBack", "Popup", "HudPanel", "HudBadge",
                                                      "PopupRoot", "PopupButton"}));
    // Going by the rectangles, the points range from a deep stack at 120, 120 to MenuBack alone at
    // 600, 600.
    for (Vector2 p : {Vector2(120, 120), Vector2(70, 70), Vector2(600, 600), Vector2(400, 400)}) {
        std::vector<Graphic*> under;
        // Filtering keeps the back-to-front order, so the reversed list is what a touch should
        // meet from the front.
        for (Graphic* g : drawn)
            if (g->GetRectTransform().ContainsWorldPoint(p)) under.push_back(g);
        std::reverse(under.begin(), under.end());
        EXPECT_EQ(Names(under), Names(u.ui->RaycastAll(p))) << p.x << "," << p.y;
    }
}

TEST(UIDrawOrder, HiddenPartsAndWorldSpaceCanvasesAreLeftOutOfTheScreenPass) {
    UIWorld u;
    SceneObject* screen = u.Canvas("Screen");
    u.Box(screen, "Shown", {0, 0, 10, 10});
    u.Box(screen, "Off", {0, 0, 10, 10})->SetEnabled(false);
    SceneObject* group = &u.Box(screen, "Switched", {0, 0, 10, 10})->Owner();
    group->AddComponent<Canvas>()->SetEnabled(false); // a switched-off nested canvas hides its part
    // Inside is itself enabled and active; it is left out only because of the canvas above it.
    u.Box(group, "Inside", {0, 0, 5, 5});
    u.Box(screen, "Inactive", {0, 0, 10, 10})->Owner().SetActive(false);
    SceneObject* sign = u.Canvas("Sign", 0, false);
    sign->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    u.Box(sign, "Price", {0, 0, 1, 1});
    u.w.Step();
    // The two passes do not overlap: a graphic listed for one is absent from the other.
    EXPECT_EQ(Names(UIDrawOrder(u.w.world(), false)), std::vector<std::string>{"Shown"});
    EXPECT_EQ(Names(UIDrawOrder(u.w.world(), true)), std::vector<std::string>{"Price"});
}
