/*
 * Steers a floating joystick with fingers and with keys and checks its deflection, its visibility
 * and the touch it produces for other readers of input. A finger that lands outside the UI sets
 * the centre, later moves are measured from there, and lifting it or deactivating the stick clears
 * everything. The tests share one world whose settings make the numbers easy to follow, and they
 * change touches or keys first and then run a Step before reading the stick.
 */
#include "tests/platform/ui/UITestSupport.h"

#include "platform/ui/FloatingJoystick.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// A world with one stick and nothing to draw it with. Distances from the centre divide by 100 to
// give the deflection, and less than 10 pixels of travel counts as none.
struct JoystickWorld : UIWorld {
    FloatingJoystick* stick = nullptr;
    JoystickWorld() {
        SceneObject* o = w.Create("Joystick");
        stick = o->AddComponent<FloatingJoystick>();
        stick->handleRange = 100;
        stick->deadZone = 0.1f;
    }
};

} // namespace

TEST(FloatingJoystick, AppearsUnderTheFingerAndDeflectsWithinItsRange) {
    JoystickWorld j;
    EXPECT_FALSE(j.stick->Visible());
    j.w.TouchDown({300, 400});
    j.w.Step();
    EXPECT_TRUE(j.stick->Visible());
    EXPECT_EQ(j.stick->Centre(), Vector2(300, 400));
    EXPECT_EQ(j.stick->Direction(), Vector2(0, 0));

    struct Case {
        Vector2 finger;
        // The deflection is the offset from (300, 400) over the range, cut to length 1: (240, 480)
        // is (-60, 80), so (-0.6, 0.8). (305, 405) is about 7.1 away, 0.07, and gives zero, while
        // the handle is still expected under the finger.
        Vector2 deflection;
        Vector2 handle;
    };
    const Case cases[] = {
        {{350, 400}, {0.5f, 0}, {350, 400}},     // half way right
        {{300, 300}, {0, -1}, {300, 300}},       // full down
        {{300, 700}, {0, 1}, {300, 500}},        // beyond the range: clamped, handle at the rim
        {{240, 480}, {-0.6f, 0.8f}, {240, 480}}, // a diagonal
        {{305, 405}, {0, 0}, {305, 405}},        // inside the dead zone
        {{311, 400}, {0.11f, 0}, {311, 400}},    // just outside it, not rescaled
    };
    // The finger stays down through all the cases, so they are measured from the same centre and
    // not from the case before.
    for (const Case& c : cases) {
        j.w.TouchMove(c.finger);
        j.w.Step();
        EXPECT_NEAR(j.stick->Horizontal(), c.deflection.x, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(j.stick->Vertical(), c.deflection.y, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(glm::distance(j.stick->Handle(), c.handle), 0, 1e-3f);
    }
    j.w.TouchUp();
    j.w.Step();
    EXPECT_FALSE(j.stick->Visible());
    EXPECT_EQ(j.stick->Direction(), Vector2(0, 0));
}

TEST(FloatingJoystick, UIThatTakesTheTouchKeepsItAndDeactivationHidesIt) {
    JoystickWorld j;
    SceneObject* canvas = j.Canvas("HUD");
    // The box has only its image and no Button component; that is enough to take the touch away
    // from the stick.
    j.Box(canvas, "Button", {0, 0, 200, 200});
    j.w.TouchDown({100, 100});
    j.w.Step();
    EXPECT_FALSE(j.stick->Visible()) << "the button takes this touch";
    j.w.TouchMove({150, 150});
    j.w.Step();
    EXPECT_FALSE(j.stick->Visible());
    j.w.TouchUp();
    j.w.Step();

    // A second finger outside the UI takes it while the first rests on the button.
    j.w.TouchDown({100, 100}, 0);
    j.w.TouchDown({600, 900}, 1);
    j.w.Step();
    EXPECT_TRUE(j.stick->Visible());
    EXPECT_EQ(j.stick->Centre(), Vector2(600, 900));
    // Finger 1 moves up by 100, the full range, while finger 0 rests on the box: the stick follows
    // the finger it took.
    j.w.TouchMove({600, 1000}, 1);
    j.w.Step();
    EXPECT_FLOAT_EQ(j.stick->Vertical(), 1);

    // There is no Step before the checks: deactivation itself must hide the stick and clear its
    // direction.
    j.stick->Owner().SetActive(false);
    EXPECT_FALSE(j.stick->Visible());
    EXPECT_EQ(j.stick->Direction(), Vector2(0, 0));
    // Active again with the finger still down: it waits for a new touch.
    j.stick->Owner().SetActive(true);
    j.w.TouchMove({650, 1000}, 1);
    j.w.Step();
    EXPECT_FALSE(j.stick->Visible());
}

TEST(FloatingJoystick, KeysSteerLikeAFingerAndHoldOneDownForWhatReadsTouches) {
    JoystickWorld j;
    Input& input = j.w->GetInput();
    struct Case {
        std::vector<const char*> keys;
        Vector2 deflection;
    };
    // Two keys at right angles give a vector of length 1, about 0.707 on each axis, so a diagonal
    // is no stronger than a single key.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{"w"}, {0, 1}}, {{"up"}, {0, 1}},     {{"s"}, {0, -1}},     {{"left"}, {-1, 0}},
        {{"d"}, {1, 0}}, {{"w", "d"}, {d, d}}, {{"a", "d"}, {0, 0}}, {{"down", "a"}, {-d, -d}},
    };
    for (const Case& c : cases) {
        for (const char* k : c.keys)
            input.InjectKey(k, true);
        j.w.Step();
        EXPECT_NEAR(j.stick->Horizontal(), c.deflection.x, 1e-6f) << c.keys.front();
        EXPECT_NEAR(j.stick->Vertical(), c.deflection.y, 1e-6f) << c.keys.front();
        EXPECT_FALSE(j.stick->Visible());
        // The deflection is there after one Step, but the touch that stands for the keys is looked
        // for only after a second.
        j.w.Step();
        // Opposite keys such as a and d cancel out, and then there must be no touch either,
        // although two keys are held.
        const bool steering = c.deflection != Vector2(0);
        ASSERT_EQ(input.TouchCount(), steering ? 1 : 0) << c.keys.front();
        if (steering) {
            EXPECT_EQ(input.GetTouch(0).fingerId, FloatingJoystick::kKeyboardFinger);
            EXPECT_NE(input.GetTouch(0).phase, TouchPhase::Ended);
        }
        for (const char* k : c.keys)
            input.InjectKey(k, false);
        // Letting go unwinds over three Steps: the direction is zero after the first, the touch
        // reads as Ended after the second, and it is gone after the third. Dropping a Step would
        // check a state that has not come yet, or carry a touch into the next case.
        j.w.Step();
        EXPECT_EQ(j.stick->Direction(), Vector2(0, 0));
        j.w.Step();
        if (steering) {
            EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended) << c.keys.front();
        }
        j.w.Step();
        EXPECT_EQ(input.TouchCount(), 0);
    }
    // A finger on the joystick wins over the keys.
    input.InjectKey("w", true);
    j.w.TouchDown({500, 500});
    j.w.Step();
    // Half the range to the left. The key w is still held, and a mix of the two would show an
    // upward part.
    j.w.TouchMove({450, 500});
    j.w.Step();
    EXPECT_EQ(j.stick->Direction(), Vector2(-0.5f, 0));
}

TEST(FloatingJoystick, ItsBaseAndKnobShowWhereTheFingerLandsAndTheKnobStaysWithinTheRangeInCanvasUnits) {
    JoystickWorld j;
    // Drawn on a canvas at scale 2: the range of 100 units is 200 pixels.
    SceneObject* canvas = j.Canvas("Stick", 0, false);
    canvas->GetComponent<Engine::Canvas>()->scaleFactor = 2;
    SceneObject* base = j.w.Create("Base", canvas);
    // The knob is a child of the base, so switching the base off hides both, and the later checks
    // look at the base alone.
    SceneObject* knob = j.w.Create("Knob", base);
    j.stick->background.Reset(&RectTransform::Of(*base));
    j.stick->handle.Reset(&RectTransform::Of(*knob));
    // Comparing centres keeps the checks independent of the sizes and pivots of the two
    // rectangles.
    auto centre = [](SceneObject* o) { return RectTransform::Of(*o).WorldRect().center(); };
    auto near = [](Vector2 a, Vector2 b) { return glm::distance(a, b) < 1e-2f; };

    j.w.Step();
    EXPECT_FALSE(base->ActiveSelf()) << "no finger, nothing drawn";
    j.w.TouchDown({300, 400});
    j.w.Step();
    ASSERT_TRUE(base->ActiveInHierarchy());
    EXPECT_TRUE(knob->ActiveInHierarchy());
    EXPECT_TRUE(near(centre(base), {300, 400}));
    EXPECT_TRUE(near(centre(knob), {300, 400}));

    struct Case {
        // Finger and knob are in pixels, with the rim 200 from (300, 400). (900, 1200) is (600,
        // 800) away, length 1000, so the direction is (0.6, 0.8) and the knob sits at (300 + 120,
        // 400 + 160). (305, 400) is 5 / 200 = 0.025, inside the dead zone of 0.1.
        Vector2 finger, knob, deflection;
    };
    const Case cases[] = {
        {{450, 400}, {450, 400}, {0.75f, 0}},    // within the range: under the finger
        {{900, 1200}, {420, 560}, {0.6f, 0.8f}}, // beyond it: on the rim, towards the finger
        {{300, 100}, {300, 200}, {0, -1}},       // straight down, clamped
        {{305, 400}, {305, 400}, {0, 0}},        // in the dead zone: drawn where it is, no deflection
    };
    for (const Case& c : cases) {
        j.w.TouchMove(c.finger);
        j.w.Step();
        EXPECT_TRUE(near(centre(base), {300, 400})) << "the base stays where the finger landed";
        EXPECT_TRUE(near(centre(knob), c.knob)) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(j.stick->Horizontal(), c.deflection.x, 1e-5f);
        EXPECT_NEAR(j.stick->Vertical(), c.deflection.y, 1e-5f);
    }

    j.w.TouchUp();
    j.w.Step();
    EXPECT_FALSE(base->ActiveSelf());
    // Switched off with a finger down and on again, it shows nothing until a new finger lands.
    j.w.TouchDown({600, 900});
    j.w.Step();
    EXPECT_TRUE(base->ActiveSelf());
    // Off and on again without a Step between them, so the stick must forget its finger when it is
    // deactivated and cannot rely on an update noticing it.
    j.stick->Owner().SetActive(false);
    j.stick->Owner().SetActive(true);
    j.w.TouchMove({650, 900});
    j.w.Step();
    EXPECT_FALSE(base->ActiveSelf());
    j.w.TouchUp();
    j.w.Step();
    // A new touch sets a new centre; nothing of the earlier ones at (300, 400) or (600, 900)
    // remains.
    j.w.TouchDown({100, 150});
    j.w.Step();
    EXPECT_TRUE(base->ActiveSelf());
    EXPECT_TRUE(near(centre(base), {100, 150}));
}
