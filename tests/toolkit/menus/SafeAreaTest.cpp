/*
 * Checks how a SafeArea fits its rectangle to the screen's safe area and the ad banner, when it
 * refits, and how canvas settings read from JSON reach a canvas. SafeAreaWorld builds a canvas, a
 * panel and a stretched safe area inside it, and counts the change event. The banner height and
 * that event are static, so they outlive a test's world and SafeAreaWorld resets them. Changes are
 * only marked at first; a world step carries out the refit before the tests read the result.
 */
#include "tests/support/TestWorld.h"

#include "platform/reflection/Reflection.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "toolkit/menus/MenusTypes.h"
#include "toolkit/menus/NewCanvasSettings.h"
#include "toolkit/menus/SafeArea.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using VorplexTools::Menus::SafeArea;

namespace {

// A safe area stretched over a parent of a given size (pivot at its lower-left corner), on a
// 1080 x 2340 screen.
struct SafeAreaWorld {
    TestWorld w;
    RectTransform* parent = nullptr;
    RectTransform* rect = nullptr;
    SafeArea* safeArea = nullptr;
    int changes = 0;
    ListenerId listener = 0;

    explicit SafeAreaWorld(Vector2 parentSize) {
        VorplexTools::RegisterToolkitMenusTypes(Registry::Get());
        // The banner height is shared by all safe areas, so a value left by an earlier test would
        // shift this one's rectangle.
        SafeArea::AdsHeightChanged(0);
        w->GetScreen().SetSize(1080, 2340);
        w->AddSystem<UISystem>(w.world());
        SceneObject* canvas = w.Create("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* p = w.Create("Panel", canvas);
        parent = &RectTransform::Of(*p);
        parent->SetSizeDelta(parentSize);
        SceneObject* s = w.Create("Safe", p);
        rect = &RectTransform::Of(*s);
        // With anchors at opposite corners and a zero size delta the rectangle starts out equal to
        // the parent's, and OffsetMin is measured from the parent's lower-left corner.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({0, 0});
        safeArea = s->AddComponent<SafeArea>();
        listener = SafeArea::OnSafeAreaChanged().Add([this] { ++changes; });
    }
    // The listener captures this object, so it must be removed before the object goes.
    ~SafeAreaWorld() {
        SafeArea::OnSafeAreaChanged().Remove(listener);
        SafeArea::AdsHeightChanged(0);
    }
    // The safe area's rectangle relative to its parent's lower-left corner.
    Rect Fitted() const {
        const Vector2 lowerLeft = rect->OffsetMin();
        const Vector2 size = rect->Size();
        return {lowerLeft.x, lowerLeft.y, size.x, size.y};
    }
};

} // namespace

TEST(SafeArea, FitsTheSafeRectangleInTheParentsUnits) {
    struct Case {
        const char* name;
        Vector2 parent;
        Rect screenSafeArea;
        float banner;
        bool usingAdsHeight;
        Rect expected;
    };
    // Screen pixels are scaled by parent size over screen size, and the banner is stacked on the
    // bottom of the safe area. At half size 168 becomes 84 and 2340 - 168 = 2172 becomes 1086;
    // with a notch and a banner the bottom is 68 + 100 = 168 and the height 2140 - 100 = 2040.
    const Case cases[] = {
        {"banner, parent in pixels", {1080, 2340}, {0, 0, 1080, 2340}, 168, true, {0, 168, 1080, 2172}},
        {"banner, parent at half size", {540, 1170}, {0, 0, 1080, 2340}, 168, true, {0, 84, 540, 1086}},
        {"banner ignored", {1080, 2340}, {0, 0, 1080, 2340}, 168, false, {0, 0, 1080, 2340}},
        {"notch and home bar", {540, 1170}, {0, 68, 1080, 2140}, 0, true, {0, 34, 540, 1070}},
        {"notch and banner", {1080, 2340}, {0, 68, 1080, 2140}, 100, true, {0, 168, 1080, 2040}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SafeAreaWorld s(c.parent);
        // Inputs are set before the first step, so the refit marked by enabling already sees them.
        s.w->GetScreen().safeArea = c.screenSafeArea;
        s.safeArea->usingAdsHeight = c.usingAdsHeight;
        SafeArea::AdsHeightChanged(c.banner);
        s.w.Step();
        const Rect r = s.Fitted();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    }
}

TEST(SafeArea, BannerChangesRefitEnabledSafeAreasOncePerFrame) {
    SafeAreaWorld s({1080, 2340});
    s.w.Step();
    EXPECT_EQ(s.changes, 1); // enabling marks it
    SafeArea::AdsHeightChanged(168);
    SafeArea::AdsHeightChanged(168); // two marks, one refit
    s.w.Step();
    EXPECT_EQ(s.changes, 2);
    EXPECT_NEAR(s.Fitted().y, 168, 1e-3f);
    s.w.Step(3); // its own refit is not a change that calls for another
    EXPECT_EQ(s.changes, 2);

    SafeArea::AdsHeightChanged(0);
    s.w.Step();
    EXPECT_NEAR(s.Fitted().y, 0, 1e-3f);
    EXPECT_NEAR(s.Fitted().height, 2340, 1e-3f);

    s.safeArea->SetEnabled(false);
    SafeArea::AdsHeightChanged(168);
    s.w.Step();
    EXPECT_NEAR(s.Fitted().y, 0, 1e-3f); // a disabled safe area is left alone
    EXPECT_EQ(s.changes, 3);
    // Enabling marks a refit again, and it picks up the banner height of 168 that was announced
    // while the area was disabled.
    s.safeArea->SetEnabled(true);
    s.w.Step();
    EXPECT_NEAR(s.Fitted().y, 168, 1e-3f);
    EXPECT_EQ(s.changes, 4);
}

TEST(SafeArea, RefitsWhenItsParentChangesSize) {
    SafeAreaWorld s({1080, 2340});
    s.w->GetScreen().safeArea = Rect{0, 100, 1080, 2240};
    s.w.Step();
    EXPECT_NEAR(s.Fitted().y, 100, 1e-3f);
    // The panel is now half the screen's size, so 100 becomes 50 and 2240 becomes 1120.
    s.parent->SetSizeDelta({540, 1170});
    s.w.Step(2); // the size change is seen after one frame, the refit comes after the next
    EXPECT_NEAR(s.Fitted().y, 50, 1e-3f);
    EXPECT_NEAR(s.Fitted().height, 1120, 1e-3f);
}

TEST(NewCanvasSettings, ANewMenusCanvasGetsTheSettingsReadFromData) {
    VorplexTools::RegisterToolkitMenusTypes(Registry::Get());
    Json doc;
    std::string error;
    ASSERT_TRUE(ParseJsonText(R"({"type": "NewCanvasSettings", "fields": {
        "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.25, "scaleMode": "ConstantPixelSize"}})",
                              doc, error))
        << error;
    ReadContext ctx;
    std::unique_ptr<DataAsset> asset = ResourceStore::ReadAsset(doc, ctx);
    auto* settings = dynamic_cast<VorplexTools::Menus::NewCanvasSettings*>(asset.get());
    ASSERT_TRUE(settings) << ctx.FirstError();
    TestWorld w;
    SceneObject* menu = w.Create("Menu");
    auto* canvas = menu->AddComponent<Canvas>();
    auto* scaler = menu->AddComponent<CanvasScaler>();
    // Values unlike the expected ones, so the checks below show that ApplyTo overwrites both even
    // though the data doesn't name them.
    canvas->renderMode = RenderMode::WorldSpace;
    scaler->physicalUnit = CanvasScaler::Unit::Inches;
    settings->ApplyTo(*canvas, *scaler);
    EXPECT_EQ(scaler->referenceResolution, Vector2(1080, 1920));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.25f);
    EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ConstantPixelSize);
    // What the data leaves out is the game's canvas: overlay, in points.
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(scaler->physicalUnit, CanvasScaler::Unit::Points);
}
