/*
 * Sends touches to the loaded game scene and compares where the joystick's base and knob end up
 * with where the finger is. A frame is stepped after each touch change so that the UI takes it in
 * before anything is read. The last test reads the pictures of the resource counters and needs no
 * play, since it looks at the objects and not at what is shown.
 */
#include "tests/game/flow/GameScene.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace GameFlowTests;

namespace {
Vector2 Centre(const SceneObject& o) {
    return o.GetComponent<RectTransform>()->WorldRect().center();
}
} // namespace

// The joystick a player sees in the game scene: none over the main menu; in play its base where the
// finger landed and its knob following the finger up to the base's rim, at 100 canvas units from the
// centre whatever the screen; nothing once the finger lifts.
TEST(GameSceneJoystick, ShowsInPlayUnderTheFingerWithItsKnobOnTheRimAndHidesOnRelease) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{540, 1170}, Case{1280, 720}, Case{720, 1280}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameScene g;
        g.w->GetScreen().SetSize(c.width, c.height);
        // The size changes after the scene was loaded, so a frame passes for the layout to follow
        // it.
        g.w.Step();
        FloatingJoystick& stick = *g.w->FindFirst<FloatingJoystick>();
        ASSERT_TRUE(stick.background && stick.handle);
        SceneObject& base = stick.background->Owner();
        SceneObject& knob = stick.handle->Owner();
        // Pixels per canvas unit on this screen, used to turn the joystick's canvas distances into
        // touch positions.
        const float scale = stick.Owner().GetComponent<CanvasScaler>()->ComputeScaleFactor(g.w->GetScreen());

        g.w.TouchDown({60, 200});
        g.w.Step();
        g.w.TouchMove({90, 260});
        g.w.Step();
        EXPECT_FALSE(base.ActiveInHierarchy()) << "the main menu keeps its touches";
        g.w.TouchUp();
        g.w.Step();

        g.Click("MainMenu/Body/Play");
        g.Settle();
        const Vector2 press(c.width * 0.5f, c.height * 0.25f);
        g.w.TouchDown(press);
        g.w.Step();
        ASSERT_TRUE(base.ActiveInHierarchy());
        EXPECT_LT(glm::distance(Centre(base), press), 0.01f);
        EXPECT_LT(glm::distance(Centre(knob), press), 0.01f);

        const Vector2 far = press + Vector2(300, 400) * scale; // 500 units up and to the right
        // Even the first move, a quarter of 500 units, is 125 from the press and so already beyond
        // the rim at 100.
        for (float t : {0.25f, 0.5f, 1.0f}) {
            g.w.TouchMove(press + (far - press) * t);
            g.w.Step();
        }
        EXPECT_LT(glm::distance(Centre(base), press), 0.01f);
        // The direction (300, 400) / 500 is (0.6, 0.8). Held at 100 units, the knob sits at (60,
        // 80) from the press, and the axes read 0.6 and 0.8.
        EXPECT_LT(glm::distance(Centre(knob), press + Vector2(60, 80) * scale), 0.01f);
        EXPECT_NEAR(stick.Horizontal(), 0.6f, 1e-4f);
        EXPECT_NEAR(stick.Vertical(), 0.8f, 1e-4f);

        g.w.TouchUp();
        g.w.Step(2);
        EXPECT_FALSE(base.ActiveInHierarchy());
        EXPECT_FALSE(knob.ActiveInHierarchy());
    }
}

TEST(GameSceneHud, EachResourceCounterShowsItsOwnPicture) {
    GameScene g;
    Menus::InGame& hud = g.Hud();
    // Collected in counter order, so two swapped pictures fail the comparison as surely as a
    // shared one.
    std::vector<std::string> pictures;
    for (SceneObject* counter :
         {hud._nuggetGo.Get(), hud._goldGo.Get(), hud._moneyGo.Get(), hud._jewelryGo.Get()}) {
        const SceneObject* icon = counter->FindChild("Icon");
        ASSERT_NE(icon, nullptr) << counter->Name();
        const Image* image = icon->GetComponent<Image>();
        ASSERT_TRUE(image && image->sprite) << counter->Name();
        pictures.push_back(image->sprite->texture);
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"sprites/nugget.png", "sprites/gold.png",
                                                  "sprites/money.png", "sprites/jewelry.png"}));
}
