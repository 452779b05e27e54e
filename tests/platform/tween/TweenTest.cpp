/*
 * Checks easing curves and the tweens built on them: end values, timing, loops, delays, and what
 * happens when a target goes away. Tests start tweens through the Tweens functions and step a
 * world with a fixed frame time, so the expected values follow from frame count times frame
 * length. Frame times such as 0.25 and 0.125 are exact in binary, which lets several tests compare
 * floats without a tolerance. One test also steps a tween by hand to read the time it leaves over.
 */
#include "tests/support/TestWorld.h"

#include "platform/runtime/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace Engine;
using namespace Engine::Testing;

namespace {

struct Plain : Component {};

void ExpectVec(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndRisesOnTheWay) {
    const Ease eases[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine, Ease::InOutSine, Ease::InQuad,
                          Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,  Ease::InOutCubic};
    for (Ease e : eases) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        // Progress outside 0 to 1 is clamped, so overshooting time cannot push a value past either
        // end.
        EXPECT_EQ(Evaluate(e, -2), 0.0f);
        EXPECT_EQ(Evaluate(e, 3), 1.0f);
        float last = 0;
        for (int i = 1; i <= 20; ++i) {
            const float v = Evaluate(e, i / 20.0f);
            EXPECT_GE(v, last);
            last = v;
        }
    }
    // Halfway points tell the families apart.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.5f), 0.5f);
    // 0.5 squared is 0.25 and cubed is 0.125; the Out forms mirror them as 1 - 0.25 and 1 - 0.125.
    // InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.25f), 0.0625f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutSine, 0.5f), std::sin(3.14159265f / 4));
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutSine, 0.5f), 0.5f);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// Each kind, run past its end, lands exactly on its end value and completes once.
TEST(Tweens, EveryKindEndsOnItsEndValue) {
    // One kind of tween: start creates it with a duration of 1 s, and check compares the result
    // exactly. That demands that the last step sets the end value itself, since an interpolated
    // one could be off by rounding.
    struct Case {
        const char* name;
        std::function<TweenHandle(SceneObject&)> start;
        std::function<void(SceneObject&)> check;
    };
    const Vector3 to{3.5f, -1.25f, 7.1f};
    const Case cases[] = {
        {"move", [&](SceneObject& o) { return Tweens::Move(o.GetTransform(), to, 1); },
         [&](SceneObject& o) { EXPECT_EQ(o.GetTransform().Position(), to); }},
        {"local move", [&](SceneObject& o) { return Tweens::LocalMove(o.GetTransform(), to, 1); },
         [&](SceneObject& o) { EXPECT_EQ(o.GetTransform().LocalPosition(), to); }},
        {"scale", [&](SceneObject& o) { return Tweens::Scale(o.GetTransform(), to, 1); },
         [&](SceneObject& o) { EXPECT_EQ(o.GetTransform().LocalScale(), to); }},
        {"jump", [&](SceneObject& o) { return Tweens::Jump(o.GetTransform(), to, 3, 2, 1); },
         [&](SceneObject& o) { EXPECT_EQ(o.GetTransform().Position(), to); }},
        {"path",
         [&](SceneObject& o) {
             return Tweens::Path(o.GetTransform(), {{1, 0, 0}, {1, 0, 4}, to}, 1, {10, 0.01f});
         },
         [&](SceneObject& o) { EXPECT_EQ(o.GetTransform().Position(), to); }},
        {"fade group", [](SceneObject& o) { return Tweens::Fade(*o.AddComponent<CanvasGroup>(), 0.2f, 1); },
         [](SceneObject& o) { EXPECT_EQ(o.GetComponent<CanvasGroup>()->Alpha(), 0.2f); }},
        {"fade graphic", [](SceneObject& o) { return Tweens::Fade(*o.AddComponent<Image>(), 0.3f, 1); },
         [](SceneObject& o) { EXPECT_EQ(o.GetComponent<Image>()->color.a, 0.3f); }},
        {"fill", [](SceneObject& o) { return Tweens::FillAmount(*o.AddComponent<Image>(), 0.7f, 1); },
         [](SceneObject& o) { EXPECT_EQ(o.GetComponent<Image>()->FillAmount(), 0.7f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the tween count at the end free of the other cases.
        TestWorld w(0.1f);
        SceneObject* o = w.Create("o");
        o->GetTransform().SetPosition({-2, 0.5f, 1});
        int completions = 0;
        c.start(*o).SetEase(Ease::InOutCubic).OnComplete([&] { ++completions; });
        w.Step(5);
        EXPECT_EQ(completions, 0);
        // Ten steps of 0.1 s may not add up to exactly 1, so an eleventh makes sure the end is
        // passed.
        w.Step(6); // 1.1 s
        c.check(*o);
        EXPECT_EQ(completions, 1);
        w.Step(3);
        EXPECT_EQ(completions, 1);
        // A finished tween is also removed from the system, so it takes no further steps.
        EXPECT_EQ(TweenSystem::Of(w.world()).Count(), 0u);
    }
}

TEST(Tweens, AFloatHandsEveryStepsValueToItsCallbackAndCompletesInTheFrameItEnds) {
    TestWorld w(0.25f);
    std::vector<float> values;
    // Stays at -1 if the completion callback never runs.
    std::int64_t completedOnFrame = -1;
    Tweens::Float(1, 0, 1, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear).OnComplete([&] {
        completedOnFrame = w->GetClock().FrameCount();
    });
    w.Step(5);
    // Going from 1 to 0 in 1 s takes four frames of 0.25 s. The callback gets the end value once,
    // and the fifth frame adds nothing.
    EXPECT_EQ(values, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(completedOnFrame, 4);
}

TEST(Tweens, AJumpRisesByItsPowerHalfwayThroughEachJump) {
    TestWorld w(0.125f);
    SceneObject* o = w.Create("o");
    Tweens::Jump(o->GetTransform(), {4, 0, 0}, 3, 2, 1).SetEase(Ease::Linear);
    w.Step(); // a quarter of the way: the top of the first jump
    // After 0.125 s the move is an eighth done, x = 0.5, and the first of two jumps is a quarter
    // done. Its height follows 3 * 4 * p * (1 - p), which gives 2.25 at p = 0.25.
    ExpectVec(o->GetTransform().Position(), {0.5f, 3 * 4 * 0.25f * 0.75f, 0});
    w.Step();
    // At p = 0.5 the factor 4 * p * (1 - p) is 1, so the height is the full 3.
    ExpectVec(o->GetTransform().Position(), {1, 3, 0});
    w.Step(2); // the first landing
    ExpectVec(o->GetTransform().Position(), {2, 0, 0});
}

TEST(Tweens, APathMovesAtAnEvenSpeedAndLooksAhead) {
    TestWorld w(0.25f);
    SceneObject* o = w.Create("o");
    // Two segments of 2 and 6 units: a quarter of the time is the corner.
    Tweens::Path(o->GetTransform(), {{2, 0, 0}, {2, 0, 6}}, 1, {10, 0.01f}).SetEase(Ease::Linear);
    // The path is 8 units long and takes 1 s, so a frame covers 2 units whichever segment it falls
    // in; the next one ends 2 units past the corner.
    w.Step();
    ExpectVec(o->GetTransform().Position(), {2, 0, 0});
    w.Step();
    ExpectVec(o->GetTransform().Position(), {2, 0, 2});
    // Facing along the second segment (+z).
    ExpectVec(o->GetTransform().Forward(), {0, 0, 1}, 1e-4f);
    // At the end there is no path left to look ahead to, and the facing of the last segment has to
    // remain.
    w.Step(2);
    ExpectVec(o->GetTransform().Position(), {2, 0, 6});
    ExpectVec(o->GetTransform().Forward(), {0, 0, 1}, 1e-4f);
}

TEST(Tweens, APunchShakesWithinItsPunchAndSettlesExactlyOnTheStartScale) {
    TestWorld w(1.0f / 60);
    SceneObject* o = w.Create("o");
    const Vector3 rest{1.3f, 0.7f, 1.1f};
    o->GetTransform().SetLocalScale(rest);
    Tweens::PunchScale(o->GetTransform(), {1, 1, 1}, 1, 10, 1);
    float most = 0, least = 0;
    // 59 frames of 1/60 s stay just short of the 1 s duration, so the punch is still swinging in
    // all the samples.
    for (int i = 0; i < 59; ++i) {
        w.Step();
        const float d = o->GetTransform().LocalScale().x - rest.x;
        most = std::max(most, d);
        least = std::min(least, d);
    }
    EXPECT_GT(most, 0.5f);
    EXPECT_LE(most, 1.0f);
    EXPECT_LT(least, -0.3f); // elasticity 1 swings past the start
    // Passes the end at 61/60 s, where the scale must equal the rest scale exactly and not just
    // come near it.
    w.Step(2);
    EXPECT_EQ(o->GetTransform().LocalScale(), rest);

    // Without elasticity it never dips below the start.
    Tweens::PunchScale(o->GetTransform(), {1, 1, 1}, 1, 10, 0);
    // 70 frames run past the end, so the lower bound is checked during the swing and after it.
    for (int i = 0; i < 70; ++i) {
        w.Step();
        EXPECT_GE(o->GetTransform().LocalScale().y, rest.y - 1e-6f);
    }
    EXPECT_EQ(o->GetTransform().LocalScale(), rest);

    // An elasticity that is not a number swings as the default does.
    Tweens::PunchScale(o->GetTransform(), {1, 1, 1}, 1, 10, std::numeric_limits<float>::quiet_NaN());
    // The first punch left this below -0.3, so without the reset the final check would pass
    // whatever this punch did.
    least = 0;
    for (int i = 0; i < 59; ++i) {
        w.Step();
        const float d = o->GetTransform().LocalScale().x - rest.x;
        // std::min would hide a NaN, because comparing NaN with least is false and least is kept.
        // The check is therefore made on each frame.
        ASSERT_TRUE(std::isfinite(d)) << "frame " << i;
        least = std::min(least, d);
    }
    EXPECT_LT(least, -0.3f);
}

TEST(Tweens, APunchOnAPunchedTransformStartsFromTheRestScale) {
    TestWorld w(1.0f / 60);
    SceneObject* o = w.Create("o");
    int firstDone = 0;
    Tweens::PunchScale(o->GetTransform(), {1, 1, 1}, 1).OnComplete([&] { ++firstDone; });
    // 7/60 s leaves the scale away from rest; the assertion below makes sure of it, as the test
    // would prove nothing otherwise.
    w.Step(7); // mid-swing
    ASSERT_NE(o->GetTransform().LocalScale(), Vector3(1, 1, 1));
    Tweens::PunchScale(o->GetTransform(), {1, 1, 1}, 1);
    // Starting the second punch finishes the first, callback included, and so restores the rest
    // scale. If the second took the mid-swing scale as its start, it would settle there and not on
    // 1.
    EXPECT_EQ(firstDone, 1);
    w.Step(61);
    EXPECT_EQ(o->GetTransform().LocalScale(), Vector3(1, 1, 1));
}

TEST(Tweens, ATweenWhoseTargetIsDestroyedMidwayStopsWithoutCallingBack) {
    TestWorld w(0.1f);
    SceneObject* o = w.Create("o");
    auto* image = o->AddComponent<Image>();
    int updates = 0, completions = 0;
    Tweens::Move(o->GetTransform(), {5, 0, 0}, 1).OnComplete([&] { ++completions; });
    Tweens::FillAmount(*image, 0, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    // A delayed call animates no object, so this component is passed as its owner to tie the
    // call's life to something.
    Plain* owner = w.Create("owner")->AddComponent<Plain>();
    TweenHandle call = Tweens::DelayedCall(
        0.5f, [&] { ++completions; }, owner);
    w.Step(3);
    EXPECT_EQ(updates, 3);
    w->Destroy(o);
    w->Destroy(owner);
    // The call is inactive as soon as its owner is destroyed, before another frame runs. Only 0.3
    // s of its 0.5 s had passed, so it had not fired.
    EXPECT_FALSE(call.IsActive());
    // 2 s more is beyond the end of all three, so a tween that had survived would have updated or
    // completed by now.
    w.Step(20); // the memory is gone after the first of these frames
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenSystem::Of(w.world()).Count(), 0u);
}

TEST(Tweens, ALongFrameHandsItsLeftoverToTheNextLoopAndTheNextTween) {
    TestWorld w(1.5f);
    SceneObject* o = w.Create("o");
    // Step itself reports the time past the end.
    std::vector<float> values;
    // Built directly and stepped by hand, without handing it to the world's tween system, so that
    // Step's return value can be read.
    auto direct =
        std::make_shared<FunctionTween>(1, nullptr, nullptr, [&](float p, int) { values.push_back(p); });
    direct->ease = Ease::Linear;
    EXPECT_EQ(direct->Step(0.25f), 0.0f);
    // 0.25 + 1.5 = 1.75 s against a duration of 1 s leaves 0.75 s over.
    EXPECT_FLOAT_EQ(direct->Step(1.5f), 0.75f);
    EXPECT_TRUE(direct->IsComplete());
    // A completed tween uses no time and hands back the whole step.
    EXPECT_EQ(direct->Step(0.5f), 0.5f);

    // A move chained from a completion gets the half second the first left over, in the same frame.
    Tweens::Move(o->GetTransform(), {1, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::Move(o->GetTransform(), {1, 0, 4}, 2).SetEase(Ease::Linear);
    });
    w.Step();
    // The frame lasts 1.5 s and the first move uses 1 s of it. The remaining 0.5 s is a quarter of
    // the second move's 2 s, so z is a quarter of 4.
    ExpectVec(o->GetTransform().Position(), {1, 0, 1});

    // An endless incremental loop goes on from where each loop ended, however long the frame.
    float angle = 0;
    Tweens::Float(0, 360, 1, [&](float v) { angle = v; })
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    w.Step();
    // 1.5 loops of 360 make 540; the next frame brings the total to 3 loops, or 1080. A restarting
    // loop would have fallen back to 180 here.
    EXPECT_FLOAT_EQ(angle, 540);
    w.Step();
    EXPECT_FLOAT_EQ(angle, 1080);
}

TEST(Tweens, LoopsRestartOrTurnAroundAndDelaysWait) {
    TestWorld w(0.25f);
    std::vector<float> restart, yoyo;
    Tweens::Float(0, 1, 0.5f, [&](float v) { restart.push_back(v); }).SetEase(Ease::Linear).SetLoops(2);
    Tweens::Float(0, 1, 0.5f, [&](float v) { yoyo.push_back(v); })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .SetDelay(0.25f);
    w.Step(6);
    // At 0.5 s the first loop ends and the second begins, and the callback gets the new loop's
    // start, 0, not the 1 just reached. The 1 appears at the last loop's end.
    EXPECT_EQ(restart, (std::vector<float>{0.5f, 0, 0.5f, 1}));
    // The first frame uses up the delay and reports the start value. The two loops then run up and
    // back in four frames, and the sixth frame adds nothing.
    EXPECT_EQ(yoyo, (std::vector<float>{0, 0.5f, 1, 0.5f, 0}));
}

TEST(Tweens, UnscaledTweensRunWhileGameTimeStands) {
    TestWorld w(0.25f);
    // -1 is outside the tweened range, so a final 0 shows that the callback did run, with no game
    // time passing.
    float game = -1, real = -1;
    Tweens::Float(0, 1, 1, [&](float v) { game = v; }).SetEase(Ease::Linear);
    Tweens::Float(0, 1, 1, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUnscaled();
    bool called = false;
    Tweens::DelayedCall(0.5f, [&] { called = true; }).SetUnscaled();
    w->GetClock().SetTimeScale(0);
    // Two frames make 0.5 s of unscaled time: half of the 1 s tween, and just enough for the
    // delayed call.
    w.Step(2);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 0.5f);
    EXPECT_TRUE(called);
}

TEST(Tweens, KillByTargetCanCompleteTheTweens) {
    TestWorld w(0.1f);
    SceneObject* o = w.Create("o");
    int done = 0;
    Tweens::Move(o->GetTransform(), {2, 0, 0}, 1).OnComplete([&] { ++done; });
    Tweens::Scale(o->GetTransform(), {2, 2, 2}, 1).OnComplete([&] { ++done; });
    w.Step();
    TweenSystem& tweens = TweenSystem::Of(w.world());
    EXPECT_EQ(tweens.TweensOf(*o).size(), 2u);
    // The filter limits the kill to the move; completing it puts the position on its end value and
    // runs its callback. The result is the number of tweens killed.
    EXPECT_EQ(tweens.Kill(*o, true, Tweens::kMove), 1);
    EXPECT_EQ(o->GetTransform().Position(), Vector3(2, 0, 0));
    // Without the complete flag the scale tween ends where it stands and its callback is not run,
    // so done stays at 1.
    EXPECT_EQ(tweens.Kill(*o), 1);
    EXPECT_EQ(done, 1);
    // 2 s is twice the scale tween's duration, so a scale still below 2 shows that it really
    // stopped.
    w.Step(20);
    EXPECT_LT(o->GetTransform().LocalScale().x, 2.0f);
}
