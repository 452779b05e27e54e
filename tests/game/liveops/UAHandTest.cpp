/*
 * Feeds touches to a hand on a small canvas and reads back its timer, opacity, pose and visibility
 * as it presses, follows and releases. The fixture wires the hand's references before a frame
 * runs, and the tests take one step without a touch first, in which the hand hides itself. With
 * 0.1 s frames and an animation of one second, frame counts convert directly to the animation's t,
 * which rises during a press and falls during a release.
 */
#include "tests/support/TestWorld.h"

#include "game/liveops/GameLiveopsTypes.h"
#include "game/liveops/UAHand.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// A hand on a screen-space canvas: anchor, pivot, and the picture and circle under the pivot. The
// curves make the numbers easy to read: the lift and the size grow with the animation's t, the
// rotation is 90 degrees at t = 1.
class UAHandTest : public ::testing::Test {
protected:
    UAHandTest() : w(0.1f) {
        RegisterGameLiveopsTypes(Registry::Get());
        SceneObject* canvas = w.Create("Canvas");
        canvas->AddComponent<Canvas>();
        // UAHand sits on the anchor and hides only the pivot below it. The picture and circle go
        // with the pivot, while the anchor stays active and can react to the next touch.
        SceneObject* anchor = w.Create("Hand", canvas);
        SceneObject* pivot = w.Create("Pivot", anchor);
        SceneObject* picture = w.Create("Picture", pivot);
        SceneObject* circle = w.Create("Circle", pivot);
        hand = anchor->AddComponent<UAHand>();
        hand->self = &RectTransform::Of(*anchor);
        hand->pivot = &RectTransform::Of(*pivot);
        hand->imageRT = &RectTransform::Of(*picture);
        hand->circleRT = &RectTransform::Of(*circle);
        hand->image = picture->AddComponent<Image>();
        hand->circleImage = circle->AddComponent<Image>();
        hand->positionCurve = AnimationCurve::Linear(0, 0, 1, 10);
        hand->rotationCurve = AnimationCurve::Linear(0, 0, 1, 90);
        hand->sizeCurve = AnimationCurve::Linear(0, 1, 1, 2);
        for (auto* s : {&first, &second})
            hand->assets.push_back({s, {3, 4}});
        // Differs from the first entry's {3, 4}, so a change of picture shows in the position as
        // well as in the sprite.
        hand->assets[1].offset = {-5, 6};
    }
    bool PivotShown() const { return hand->pivot->Owner().ActiveSelf(); }
    float PictureAlpha() const { return hand->image->color.a; }
    Vector3 Anchor() const { return hand->self->GetTransform().Position(); }

    TestWorld w;
    UAHand* hand = nullptr;
    Sprite first, second;
};

} // namespace

TEST_F(UAHandTest, PressFollowAndReleaseOverTheDuration) {
    w.Step();
    EXPECT_FALSE(PivotShown()) << "the first frame hides the hand";
    EXPECT_FLOAT_EQ(hand->circleOpacity, 0);

    w.TouchDown({200, 300});
    w.Step();
    EXPECT_TRUE(PivotShown());
    EXPECT_TRUE(hand->descending);
    // A new press puts the anchor on the finger at once; the smoothing by `lerp` applies to later
    // moves.
    EXPECT_EQ(Anchor(), Vector3(200, 300, 0));

    w.Step(4); // 0.4 s into the press: t = 0.4
    // The frame that saw the touch only set the timer to its full second. The four frames after it
    // take 0.1 each, leaving 0.6.
    EXPECT_NEAR(hand->timer, 0.6f, 1e-4f);
    EXPECT_NEAR(PictureAlpha(), 0.4f, 1e-4f);
    EXPECT_NEAR(hand->circleOpacity, 0.4f, 1e-4f);
    // The size curve runs from 1 to 2, so it gives 1.4 at t = 0.4, on a base size of 10.
    EXPECT_NEAR(hand->pivotSize.x, 10 * 1.4f, 1e-3f);
    EXPECT_NEAR(hand->pivotPosition.y, 300 + 4.0f * 10, 1e-3f) << "the press lifts by curve x size";
    EXPECT_NEAR(hand->pivotRotation.z, 45 + 36, 1e-3f) << "the tilt adds to the curve";
    EXPECT_NEAR(hand->circleRT->GetTransform().LocalScale().x, 10 * 1.4f * 2, 1e-3f);

    // 1.1 s in total, one frame beyond the duration, so rounding in the timer cannot leave the
    // press unfinished.
    w.Step(7);
    EXPECT_FALSE(hand->descending);
    EXPECT_FLOAT_EQ(hand->circleOpacity, 1);

    w.TouchMove({300, 300});
    w.Step();
    EXPECT_NEAR(Anchor().x, 300, 1e-3f) << "dt x lerp = 1: the whole way in one frame";
    EXPECT_EQ(hand->image->sprite, &first);
    EXPECT_EQ(hand->imageRT->GetTransform().LocalPosition(), Vector3(3, 4, 0));
    // 0.1 s x 2.5 = 0.25, and a quarter of the 100 pixels from 300 to 400 is 25.
    hand->lerp = 2.5f;
    w.TouchMove({400, 300});
    w.Step();
    EXPECT_NEAR(Anchor().x, 325, 1e-3f) << "a quarter of the way";

    w.TouchUp();
    w.Step();
    EXPECT_TRUE(hand->ascending);
    w.Step(3); // 0.3 s into the release: t = 0.7
    // A release runs t backwards from 1, so 0.3 s in, the picture is at 0.7 and the lift curve
    // gives 7.
    EXPECT_NEAR(PictureAlpha(), 0.7f, 1e-4f);
    EXPECT_NEAR(hand->pivotPosition.y, 300 + 7.0f, 1e-3f) << "the release lift is not scaled by size";
    w.Step(8);
    EXPECT_FALSE(hand->ascending);
    EXPECT_FALSE(PivotShown());
    EXPECT_FLOAT_EQ(hand->circleOpacity, 0);
}

TEST_F(UAHandTest, InactiveHandFinishesItsAnimationButStartsNoNewOne) {
    w.Step();
    w.TouchDown({100, 100});
    w.Step(3);
    // Called in the middle of a press. It switches to the release immediately, without waiting for
    // a frame, and with a full timer.
    hand->Deactivate();
    EXPECT_TRUE(hand->ascending);
    EXPECT_FLOAT_EQ(hand->timer, hand->duration);

    w.TouchUp();
    w.Step(5);
    EXPECT_TRUE(PivotShown()) << "the release is still running";
    w.Step(7);
    EXPECT_FALSE(hand->ascending);
    EXPECT_FALSE(PivotShown());

    w.TouchDown({300, 300});
    w.Step(2);
    EXPECT_FALSE(PivotShown());
    EXPECT_FALSE(hand->descending);
    EXPECT_EQ(Anchor(), Vector3(100, 100, 0)) << "the hand does not follow";

    // Lifted before Activate, so that the touch below counts as a new press and not as the one
    // ignored above.
    w.TouchUp();
    w.Step();
    hand->Activate();
    w.TouchDown({300, 300});
    w.Step();
    EXPECT_TRUE(PivotShown());
    EXPECT_TRUE(hand->descending);
}

TEST_F(UAHandTest, ANewTouchDuringTheReleasePressesAgainAndChangeCyclesPictures) {
    w.Step();
    w.TouchDown({100, 100});
    // 1.2 s, enough to complete the press, so the lift starts an ordinary release.
    w.Step(12);
    w.TouchUp();
    w.Step(3);
    ASSERT_TRUE(hand->ascending);
    w.TouchDown({150, 150});
    w.Step();
    EXPECT_TRUE(hand->descending);
    EXPECT_FALSE(hand->ascending);
    // The press starts over with the full duration instead of continuing from where the release
    // had got to.
    EXPECT_FLOAT_EQ(hand->timer, hand->duration);

    hand->Change();
    // Change moves the index at once, but the sprite and offset reach the picture on the next
    // frame.
    w.Step();
    EXPECT_EQ(hand->image->sprite, &second);
    EXPECT_EQ(hand->imageRT->GetTransform().LocalPosition(), Vector3(-5, 6, 0));
    hand->Change();
    EXPECT_EQ(hand->index, 0) << "back to the first after the last";
}
