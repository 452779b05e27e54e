#include "tests/support/CapturedLog.h"
#include "tests/support/TestWorld.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "toolkit/menus/LandscapeLayout.h"
#include "toolkit/menus/MenusTypes.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using VorplexTools::Menus::LandscapeLayout;
using VorplexTools::Menus::LandscapeLayoutData;
using VorplexTools::Menus::LandscapePlacement;

namespace {

// A canvas with a scaler and a counter at the top centre (the portrait layout of the scene), and a
// layout that puts the counter in the top-left corner in landscape.
struct LayoutWorld {
    TestWorld w;
    LandscapeLayoutData data;
    RectTransform* counter = nullptr;
    CanvasScaler* scaler = nullptr;

    explicit LayoutWorld(std::vector<LandscapePlacement> placements, float match = 1) {
        VorplexTools::RegisterToolkitMenusTypes(Registry::Get());
        data.SetName("HudLandscape");
        data.matchWidthOrHeight = match;
        data.placements = std::move(placements);
        w->GetScreen().SetSize(540, 1170);
        w->AddSystem<UISystem>(w.world());
        SceneObject* canvas = w.Create("Hud");
        canvas->AddComponent<Canvas>();
        scaler = canvas->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = 0.5f;
        SceneObject* body = w.Create("Body", canvas);
        RectTransform::Of(*body).SetAnchors({0, 0}, {1, 1});
        RectTransform::Of(*body).SetSizeDelta({0, 0});
        counter = &RectTransform::Of(*w.Create("Counter", body));
        counter->SetAnchors({0.5f, 1}, {0.5f, 1});
        counter->SetAnchoredPosition({-67, -90});
        counter->SetSizeDelta({130, 56});
        canvas->AddComponent<LandscapeLayout>()->layout = &data;
    }
};

LandscapePlacement TopLeft(std::string path) {
    return {std::move(path), {0, 1}, {0, 1}, {0, 1}, {16, -16}, {130, 56}};
}

} // namespace

// The screen turning landscape and back moves the counter to the layout's place and back to the
// scene's, and the scaler's match with it; a portrait start leaves the scene's layout untouched.
TEST(LandscapeLayout, TurningTheScreenSwapsThePlacementsBothWays) {
    LayoutWorld l({TopLeft("Body/Counter")});
    l.w.Step();
    EXPECT_EQ(l.counter->AnchorMin(), Vector2(0.5f, 1));
    EXPECT_EQ(l.counter->AnchoredPosition(), Vector2(-67, -90));
    EXPECT_FLOAT_EQ(l.scaler->matchWidthOrHeight, 0.5f);

    l.w->GetScreen().SetSize(1280, 720);
    l.w.Step();
    EXPECT_EQ(l.counter->AnchorMin(), Vector2(0, 1));
    EXPECT_EQ(l.counter->Pivot(), Vector2(0, 1));
    EXPECT_EQ(l.counter->AnchoredPosition(), Vector2(16, -16));
    EXPECT_FLOAT_EQ(l.scaler->matchWidthOrHeight, 1);

    l.w->GetScreen().SetSize(540, 1170);
    l.w.Step();
    EXPECT_EQ(l.counter->AnchorMin(), Vector2(0.5f, 1));
    EXPECT_EQ(l.counter->Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(l.counter->AnchoredPosition(), Vector2(-67, -90));
    EXPECT_EQ(l.counter->SizeDelta(), Vector2(130, 56));
    EXPECT_FLOAT_EQ(l.scaler->matchWidthOrHeight, 0.5f);
}

// A placement naming no rectangle is an error naming the layout and the path; the others still apply.
TEST(LandscapeLayout, APlacementWithNoRectangleIsReportedAndTheRestApply) {
    CapturedLog log;
    LayoutWorld l({TopLeft("Body/Missing"), TopLeft("Body/Counter")}, -1);
    l.w->GetScreen().SetSize(1280, 720);
    l.w.Step();
    EXPECT_TRUE(
        log.Has(LogType::Error, "HudLandscape: placements: no rectangle at \"Body/Missing\" under Hud"));
    EXPECT_EQ(l.counter->AnchoredPosition(), Vector2(16, -16));
    EXPECT_FLOAT_EQ(l.scaler->matchWidthOrHeight, 0.5f) << "a match below 0 keeps the scene's";
}
