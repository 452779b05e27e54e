/*
 * Drives the UI with raycasts and simulated touches, and checks what lies under a point and which
 * objects hear about it. UIWorld gives a test a fresh world with a UI system, and boxes are placed
 * on its canvases as x, y, width and height. Touches are set with TouchDown, TouchMove and TouchUp
 * and handled in a Step, while a single Tap is enough for a click. Table tests build a new UIWorld
 * for each row, so no change carries over to the next.
 */
#include "tests/platform/ui/UITestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

using Log = std::vector<std::string>;

TEST(PointerRaycast, TopMostGraphicByCanvasOrderThenHierarchyOrder) {
    UIWorld u;
    SceneObject* back = u.Canvas("Back", 0);
    SceneObject* front = u.Canvas("Front", 5);
    Image* low = u.Box(back, "Low", {0, 0, 500, 500});
    Image* high = u.Box(back, "High", {100, 100, 500, 500}); // later sibling: drawn over Low
    Image* child = u.Box(&low->Owner(), "LowChild", {0, 0, 50, 50});
    Image* top = u.Box(front, "Top", {400, 400, 100, 100});
    u.w.Step();

    EXPECT_EQ(u.ui->Raycast({10, 10}), child); // a child is over its parent
    EXPECT_EQ(u.ui->Raycast({60, 60}), low);
    EXPECT_EQ(u.ui->Raycast({150, 150}), high); // the later sibling wins where they overlap
    EXPECT_EQ(u.ui->Raycast({450, 450}), top);  // the higher sorting order wins over hierarchy
    // At (450, 450) Top spans 400 to 500, High 100 to 600 and Low 0 to 500, so all three are hit
    // and listed front to back; LowChild ends at 50 and is missing.
    EXPECT_EQ(u.ui->RaycastAll({450, 450}), (std::vector<Graphic*>{top, high, low}));
    EXPECT_EQ(u.ui->Raycast({900, 900}), nullptr);

    // Sorts Front below Back, whose order is 0. The change counts at the next raycast, with no
    // Step in between.
    front->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(u.ui->Raycast({450, 450}), high);
}

TEST(PointerRaycast, WhatThePointerPassesThrough) {
    struct Case {
        const char* name;
        void (*change)(SceneObject& topObject, Image& top);
    };
    const Case cases[] = {
        {"not a raycast target", [](SceneObject&, Image& i) { i.raycastTarget = false; }},
        {"group lets raycasts through",
         [](SceneObject& o, Image&) { o.AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"inactive object", [](SceneObject& o, Image&) { o.SetActive(false); }},
        {"disabled image", [](SceneObject&, Image& i) { i.SetEnabled(false); }},
        {"canvas without a raycaster",
         [](SceneObject& o, Image&) { o.Parent()->GetComponent<PointerRaycaster>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld u;
        Image* under = u.Box(u.Canvas("Under", 0), "Under", {0, 0, 200, 200});
        Image* top = u.Box(u.Canvas("Over", 1), "Over", {0, 0, 200, 200});
        // Shows that Over is hit before the change; otherwise the last check could pass although
        // the change did nothing.
        ASSERT_EQ(u.ui->Raycast({50, 50}), top);
        c.change(top->Owner(), *top);
        EXPECT_EQ(u.ui->Raycast({50, 50}), under);
    }
}

TEST(PointerEvents, TapClicksAButtonAndATransparentImageOnTopCatchesIt) {
    UIWorld u;
    SceneObject* canvas = u.Canvas("Menu", 0);
    Image* look = u.Box(canvas, "Play", {100, 100, 300, 100});
    auto* button = look->Owner().AddComponent<Button>();
    auto* label = u.w.Create("Label", &look->Owner())->AddComponent<Text>(); // a raycast target on the button
    // Anchors at the parent's corners with no extra size make the label fill the button, so a tap
    // at (250, 150) meets the label first.
    label->GetRectTransform().SetAnchors({0, 0}, {1, 1});
    label->GetRectTransform().SetSizeDelta({0, 0});
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    u.w.Tap({250, 150}); // on the label: the click goes up to the button
    EXPECT_EQ(clicks, 1);
    u.w.Tap({600, 150}); // beside it
    EXPECT_EQ(clicks, 1);

    SceneObject* blocker = u.Canvas("Blocker", 999999);
    // The image sits on the canvas object itself and so covers the whole screen, above Menu by
    // sorting order. Alpha 0 makes it invisible, yet it still takes the tap.
    auto* cover = blocker->AddComponent<Image>();
    cover->color = Color(0, 0, 0, 0);
    u.w.Tap({250, 150});
    EXPECT_EQ(clicks, 1);
    blocker->SetActive(false);
    u.w.Tap({250, 150});
    EXPECT_EQ(clicks, 2);
}

TEST(PointerEvents, AButtonThatCannotBeUsedIgnoresClicks) {
    struct Case {
        const char* name;
        void (*change)(Button& b);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"group not interactable",
         [](Button& b) { b.Owner().Parent()->AddComponent<CanvasGroup>()->interactable = false; }},
        {"disabled", [](Button& b) { b.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld u;
        // Stands between canvas and button so that the group case can act on the button's parent;
        // interactable has to reach down from there.
        SceneObject* panel = u.w.Create("Panel", u.Canvas("Menu"));
        RectTransform::Of(*panel).SetAnchors({0, 0}, {1, 1});
        RectTransform::Of(*panel).SetSizeDelta({0, 0});
        auto* button = u.Box(panel, "Button", {0, 0, 100, 100})->Owner().AddComponent<Button>();
        int clicks = 0;
        button->onClick.Add([&] { ++clicks; });
        c.change(*button);
        u.w.Tap({50, 50});
        EXPECT_EQ(clicks, 0);
        // Press reaches the button without a touch, so the button has to check its own state and
        // cannot rely on the raycast to keep clicks away.
        button->Press();
        EXPECT_EQ(clicks, 0);
    }
}

TEST(PointerEvents, PressDragAndReleaseSequences) {
    struct Case {
        const char* name;
        float threshold;
        std::vector<Vector2> path; // down at the first point, a move per later point, then up
        Log expected;
    };
    // A move of 30 passes the threshold of 10 and gives BeginDrag and Drag together; the next move
    // gives one more Drag. A started drag ends with Up and EndDrag, without a Click. The wobble of
    // (5, 2) is about 5.4 long and stays a click. With a threshold of 1000 no drag starts, yet
    // releasing over B, which spans x from 300 to 600, gives no Click either. B hears nothing: the
    // touch stays with A, where it was pressed.
    const Case cases[] = {
        {"tap", 10, {{50, 50}}, {"A.Down", "A.Up", "A.Click"}},
        {"small wobble is still a click", 10, {{50, 50}, {55, 52}}, {"A.Down", "A.Up", "A.Click"}},
        {"drag",
         10,
         {{50, 50}, {80, 50}, {120, 50}},
         {"A.Down", "A.BeginDrag", "A.Drag", "A.Drag", "A.Up", "A.EndDrag"}},
        {"drag onto another receiver",
         10,
         {{50, 50}, {55, 50}, {350, 50}},
         {"A.Down", "A.BeginDrag", "A.Drag", "A.Up", "A.EndDrag"}},
        {"release over another receiver", 1000, {{50, 50}, {350, 50}}, {"A.Down", "A.Up"}},
        {"press outside", 10, {{600, 600}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld u;
        u.ui->dragThreshold = c.threshold;
        SceneObject* canvas = u.Canvas("Menu");
        Log log;
        auto* a = u.Box(canvas, "A", {0, 0, 300, 100})->Owner().AddComponent<PointerProbe>();
        a->log = &log;
        a->tag = "A";
        auto* b = u.Box(canvas, "B", {300, 0, 300, 100})->Owner().AddComponent<PointerProbe>();
        b->log = &log;
        b->tag = "B";
        u.w.TouchDown(c.path.front());
        u.w.Step();
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            u.w.TouchMove(c.path[i]);
            u.w.Step();
        }
        u.w.TouchUp();
        u.w.Step(2);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(UIPaths, ClickTargetsAreFoundByObjectPath) {
    UIWorld u;
    SceneObject* managers = u.w.Create("Managers");
    SceneObject* menu = u.w.Create("MainMenu", managers);
    menu->AddComponent<Canvas>();
    SceneObject* body = u.w.Create("Body", menu);
    RectTransform::Of(*body).SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(*body).SetSizeDelta({0, 0});
    u.Box(body, "Play", {100, 200, 300, 100});
    u.w.Create("Orphan"); // no rect transform

    Vector2 centre{};
    ASSERT_TRUE(UISystem::ScreenCentreOf(u.w.world(), "Managers/MainMenu/Body/Play", centre));
    // The box starts at (100, 200) and measures 300 x 100, so its centre is (100 + 150, 200 + 50).
    EXPECT_EQ(centre, Vector2(250, 250));
    ASSERT_TRUE(UISystem::ScreenCentreOf(u.w.world(), "MainMenu/Body/Play", centre)); // from a named object
    EXPECT_EQ(centre, Vector2(250, 250));
    EXPECT_FALSE(UISystem::ScreenCentreOf(u.w.world(), "MainMenu/Body/Quit", centre));
    EXPECT_FALSE(UISystem::ScreenCentreOf(u.w.world(), "Orphan", centre));
    // Play itself stays active; switching off its parent is enough to make the lookup fail.
    body->SetActive(false);
    EXPECT_FALSE(UISystem::ScreenCentreOf(u.w.world(), "MainMenu/Body/Play", centre));
}

namespace {

// What a component sees of finger `finger` in its frame hook: "over/landed" as 0s and 1s.
class TouchReader : public Component {
public:
    // Gets one entry per touch and frame, in the order of Touches(): "0:01" is finger 0, not over
    // the UI now but landed on it.
    std::vector<std::string> seen;

protected:
    void Update() override {
        for (const Touch& t : GetWorld().GetInput().Touches())
            seen.push_back(std::to_string(t.fingerId) + ":" + std::to_string(t.overUI) +
                           std::to_string(t.landedOverUI));
    }
};

} // namespace

TEST(PointerEvents, TheUIMarksEachTouchOverItForWhatReadsTheTouchesAfterIt) {
    UIWorld u;
    Image* box = u.Box(u.Canvas("Canvas"), "Box", {0, 0, 100, 100});
    auto* reader = u.w.Create("Reader")->AddComponent<TouchReader>();
    u.w.Step();
    u.w.TouchDown({50, 50}, 0);     // lands on the box
    u.w.TouchDown({500, 500}, 1);   // lands on nothing
    u.w.Step();
    u.w.TouchMove({500, 600}, 0);   // leaves the box: the UI still holds it
    u.w.TouchMove({60, 60}, 1);     // moves onto the box: it is over it, but the UI never took it
    u.w.Step();
    box->Owner().SetActive(false);  // what is over the UI is judged again every frame
    u.w.TouchMove({50, 50}, 1);
    u.w.Step();
    // The first Step has no touches and adds nothing; the other three add two entries each. Finger
    // 0 keeps its landed mark after leaving the box and even after the box goes inactive. Finger 1
    // reads 00, then 10 on the box, then 00 once the box is switched off under it.
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"0:11", "1:00", "0:01", "1:10", "0:01", "1:00"}));
}
