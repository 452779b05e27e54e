/*
 * Checks how rectangles follow from anchors, pivot, size delta and anchored position, and how a
 * canvas and its scaler turn screen pixels into canvas units. The numbers rest on a test screen of
 * 1000 x 2000 pixels with y pointing up. WorldRect gives screen pixels, while GetRect and Size are
 * in canvas units, so the two differ once a scale factor applies. Layout changes show at the next
 * read, but the size change callback waits for a Step.
 */
#include "tests/platform/ui/UITestSupport.h"

#include "platform/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Compares with a tolerance, since anchors and scale factors are worked out in float.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

} // namespace

// A child laid out inside a 400 x 200 parent (the parent's own pivot at its centre), read back as
// the rectangle in screen pixels.
TEST(RectTransform, LayoutInsideTheParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect screen;
    };
    // The parent's lower-left corner is (500 - 200, 1000 - 100) = (300, 900). Centred, the child
    // starts at 500 - 50 = 450 and 1000 - 25 = 975. On a stretched axis the size delta is added to
    // the parent's size, so -40 gives a width of 400 - 40 = 360, inset by 20 on each side. The top
    // bar has its pivot on its upper edge and hangs down from 1100 to 1070.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 975, 100, 50}},
        {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50}, {480, 955, 100, 50}},
        {"lower-left pivot at the lower-left anchor",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {310, 920, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {300, 900, 400, 200}},
        {"stretched, inset by 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {320, 920, 360, 160}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {300, 1070, 400, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld u;
        SceneObject* canvas = u.Canvas("Canvas");
        SceneObject* parent = u.w.Create("Parent", canvas);
        RectTransform& prt = RectTransform::Of(*parent);
        prt.SetSizeDelta({400, 200});
        SceneObject* child = u.w.Create("Child", parent);
        RectTransform& rt = RectTransform::Of(*child);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        const Rect r = rt.WorldRect();
        ExpectRect(r, c.screen.x, c.screen.y, c.screen.width, c.screen.height);
    }
}

TEST(RectTransform, OffsetsMoveOneCornerAndKeepTheOther) {
    UIWorld u;
    SceneObject* canvas = u.Canvas("Canvas");
    RectTransform& rt = RectTransform::Of(*u.w.Create("Panel", canvas));
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({0, 0});

    rt.SetOffsetMin({10, 40});
    EXPECT_EQ(rt.OffsetMin(), Vector2(10, 40));
    EXPECT_EQ(rt.OffsetMax(), Vector2(0, 0));
    rt.SetOffsetMax({-30, -60});
    EXPECT_EQ(rt.OffsetMin(), Vector2(10, 40));
    EXPECT_EQ(rt.OffsetMax(), Vector2(-30, -60));
    // Size delta is OffsetMax minus OffsetMin: (-30 - 10, -60 - 40). Added to the screen's size it
    // leaves 1000 - 40 = 960 by 2000 - 100 = 1900.
    EXPECT_EQ(rt.SizeDelta(), Vector2(-40, -100));
    ExpectRect(rt.WorldRect(), 10, 40, 960, 1900);
}

TEST(RectTransform, ATransformMovedFromOutsideBecomesTheLayout) {
    UIWorld u;
    SceneObject* canvas = u.Canvas("Canvas");
    SceneObject* hand = u.w.Create("Hand", canvas);
    RectTransform& rt = RectTransform::Of(*hand);
    rt.SetSizeDelta({50, 50});
    rt.SetAnchoredPosition({0, 0});

    hand->GetTransform().SetPosition({700, 300, 0}); // a screen position: the canvas maps pixels 1:1
    // The anchor is the canvas centre, (500, 1000), so position (700, 300) reads back as (200,
    // -700). The rectangle starts half its size lower: 700 - 25 = 675 and 300 - 25 = 275. The last
    // two lines go the other way, from layout to transform.
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(200, -700));
    ExpectRect(rt.WorldRect(), 675, 275, 50, 50);
    rt.SetAnchoredPosition({0, 0});
    EXPECT_EQ(hand->GetTransform().Position(), Vector3(500, 1000, 0));
}

TEST(RectTransform, RootCanvasCoversTheScreenInCanvasUnits) {
    UIWorld u;
    u.w->GetScreen().SetSize(1080, 2340);
    SceneObject* canvas = u.Canvas("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>(); // 946 x 2048, match 0.75
    // The factor blends 1080 / 946 and 2340 / 2048 to about 1.142, so the canvas measures about
    // 945 x 2048 units. A child that fills it must still come out at 1080 x 2340 pixels.
    const float f = scaler->ComputeScaleFactor(u.w->GetScreen());
    const Vector2 size = RectTransform::Of(*canvas).Size();
    EXPECT_NEAR(size.x, 1080 / f, 1e-2f);
    EXPECT_NEAR(size.y, 2340 / f, 1e-2f);

    RectTransform& full = RectTransform::Of(*u.w.Create("Full", canvas));
    full.SetAnchors({0, 0}, {1, 1});
    full.SetSizeDelta({0, 0});
    ExpectRect(full.WorldRect(), 0, 0, 1080, 2340);
}

// A canvas written without a rect transform still lays its children out over the screen.
TEST(RectTransform, ACanvasWithoutARectTransformGetsOne) {
    UIWorld u;
    SceneObject* canvas = u.w.Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Adding the Canvas alone brings the rect transform, and exactly one.
    ASSERT_EQ(canvas->GetComponents<RectTransform>().size(), 1u);
    RectTransform& centre = RectTransform::Of(*u.w.Create("Centre", canvas));
    centre.SetSizeDelta({100, 100});
    ExpectRect(centre.WorldRect(), 450, 950, 100, 100);
}

// A world-space canvas placed above a station by its transform (as a scene file places it) stays
// there when it gets its rect transform: nothing above it to anchor to, it stands where it was put.
TEST(RectTransform, AWorldSpaceCanvasKeepsThePlaceItsTransformGaveIt) {
    UIWorld u;
    SceneObject* station = u.w.Create("Station");
    station->GetTransform().SetPosition({3, 0, 5});
    SceneObject* labels = nullptr;
    {
        // The batch spans the placing, the Canvas and its render mode, so the canvas is already
        // set to world space when the batch closes.
        World::CreationBatch batch(u.w.world());
        labels = u.w.Create("Labels", station);
        labels->GetTransform().SetLocalPosition({0, 2.2f, 0.8f});
        labels->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    }
    EXPECT_EQ(labels->GetTransform().LocalPosition(), Vector3(0, 2.2f, 0.8f));
    RectTransform& price = RectTransform::Of(*u.w.Create("Price", labels));
    price.SetSizeDelta({320, 90});
    u.w.Step();
    // The labels' local position adds to the station's: (3 + 0, 0 + 2.2, 5 + 0.8). Price sits at
    // its parent's centre with no offset of its own.
    EXPECT_EQ(price.GetTransform().Position(), Vector3(3, 2.2f, 5.8f));
    EXPECT_EQ(RectTransform::Of(*labels).AnchoredPosition(), Vector2(0, 2.2f));
}

TEST(RectTransform, SizeChangesAreAnnouncedOnceAfterTheFrame) {
    UIWorld u;
    SceneObject* canvas = u.Canvas("Canvas");
    SceneObject* parent = u.w.Create("Parent", canvas);
    RectTransform::Of(*parent).SetSizeDelta({400, 200});
    RectTransform& child = RectTransform::Of(*u.w.Create("Child", parent));
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({0, 0});
    int changes = 0;
    child.OnDimensionsChanged().Add([&] { ++changes; });
    u.w.Step();
    // Sizes set before the handler was added are not announced by the first frame.
    EXPECT_EQ(changes, 0);

    RectTransform::Of(*parent).SetSizeDelta({500, 200}); // the stretched child grows with it
    u.w.Step();
    EXPECT_EQ(changes, 1);
    child.SetAnchoredPosition({5, 5}); // a move is not a size change
    u.w.Step(3);
    EXPECT_EQ(changes, 1);
    u.w->GetScreen().SetSize(800, 2000); // nor does a screen change reach a child of a fixed-size parent
    u.w.Step();
    EXPECT_EQ(changes, 1);
}

TEST(CanvasScaler, ScaleFactorForTheScreen) {
    struct Case {
        const char* name;
        CanvasScaler::ScreenMatchMode mode;
        float match;
        int width, height;
        float expected;
    };
    // The reference is 946 x 2048. For 473 x 4096 the width ratio is 0.5 and the height ratio 2,
    // so match 0 gives 0.5 and match 1 gives 2. The blend weighs logarithms: for 473 x 2048 it is
    // 0.5 to the power 0.25, times 1, or 0.8409. A screen of no size has ratios of 0, whose
    // logarithm is not finite, and must still yield 1.
    const Case cases[] = {
        {"reference screen", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.75f, 946, 2048, 1},
        {"twice the reference", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.75f, 1892, 4096, 2},
        {"width only", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 473, 4096, 0.5f},
        {"height only", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 473, 4096, 2},
        {"blend on a log scale", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.75f, 473, 2048,
         0.840896f},
        {"expand takes the smaller ratio", CanvasScaler::ScreenMatchMode::Expand, 0.75f, 473, 4096, 0.5f},
        {"shrink takes the larger ratio", CanvasScaler::ScreenMatchMode::Shrink, 0.75f, 473, 4096, 2},
        {"a screen of no size", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.75f, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Used without a world or canvas: the factor comes from the scaler's own fields and the
        // screen passed in.
        CanvasScaler scaler;
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        Screen screen;
        screen.SetSize(c.width, c.height);
        EXPECT_NEAR(scaler.ComputeScaleFactor(screen), c.expected, 1e-4f);
    }
}

// The rectangles are kept between reads: each change below must still reach a grandchild's
// rectangle, read once before it.
TEST(RectTransform, AKeptLayoutFollowsEveryChangeAboveIt) {
    UIWorld u;
    SceneObject* canvas = u.Canvas("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    // In this mode the factor is scaleFactor itself, whatever the screen, so the canvas starts at
    // 1000 x 2000 units.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    SceneObject* panel = u.w.Create("Panel", canvas);
    RectTransform& prt = RectTransform::Of(*panel);
    prt.SetAnchors({0, 0}, {1, 1});
    prt.SetSizeDelta({-200, -400});
    SceneObject* row = u.w.Create("Row", panel);
    RectTransform& row_rt = RectTransform::Of(*row);
    row_rt.SetAnchors({0, 0}, {1, 0.5f});
    row_rt.SetSizeDelta({0, 0});
    RectTransform& leaf = RectTransform::Of(*u.w.Create("Leaf", row));
    leaf.SetAnchors({0, 0}, {1, 1});
    leaf.SetSizeDelta({0, 0});
    ExpectRect(leaf.GetRect(), -400, -400, 800, 800); // (1000 - 200) x (2000 - 400) / 2

    // The changes capture locals by reference, which a plain function pointer could not hold. The
    // size is what the leaf must measure after this step and the ones before it.
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector2 size;
    };
    SceneObject* other = u.w.Create("Other", canvas);
    RectTransform::Of(*other).SetSizeDelta({300, 100});
    // The steps add up, so their order matters. The panel becomes 1000 - 400 = 600 wide, and the
    // row takes half of its 1600 height. Half the width is 300; on the wider screen it is (1400 -
    // 400) / 2 = 500. Factor 2 makes the canvas 700 x 1000 units, so the leaf is 150 x 300. Half
    // of the 300 x 100 parent is 150 x 50; its lower-left offset stays at -150, so an upper one of
    // 250 makes it 400 wide and the leaf 200.
    const Step steps[] = {
        {"the panel's size", [&] { prt.SetSizeDelta({-400, -400}); }, {600, 800}},
        {"the row's anchors", [&] { row_rt.SetAnchors({0, 0}, {0.5f, 0.5f}); }, {300, 800}},
        {"the screen", [&] { u.w->GetScreen().SetSize(1400, 2000); }, {500, 800}},
        {"the scaler's factor", [&] { scaler->scaleFactor = 2; }, {150, 300}},
        {"the scaler switched off", [&] { scaler->SetEnabled(false); }, {500, 800}},
        {"the row moved under another parent", [&] { row->SetParent(other, false); }, {150, 50}},
        {"the other parent's offsets", [&] { RectTransform::Of(*other).SetOffsetMax({250, 50}); }, {200, 50}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // This read also stores the rectangle anew, so the next step again has a kept value that
        // must be dropped.
        const Rect r = leaf.GetRect();
        EXPECT_NEAR(r.width, s.size.x, 1e-3f);
        EXPECT_NEAR(r.height, s.size.y, 1e-3f);
    }
}
