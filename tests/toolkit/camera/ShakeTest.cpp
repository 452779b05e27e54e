/*
 * Checks camera shakes from the smoothing and noise of a single shake up to the view matrix the
 * camera ends up with. Shakes are started through ShakePlay or Play and then watched through weak
 * references, which turn empty once the manager drops a finished shake. Stopping only changes a
 * shake's state; the removal itself happens in a later world step, so tests step the world between
 * a stop and the check that the shake is gone. Time is measured from each shake's own start time,
 * in frames of a sixtieth of a second.
 */
#include "tests/toolkit/camera/CameraRig.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

using namespace CameraTesting;
using Engine::Matrix4;
using Engine::Vector3;
using Smooth = CM::Shake::SmoothTypes;
using Noise = CM::Shake::NoiseTypes;

namespace {

// Uses a moved and turned camera pose, so that a missing or misplaced factor in the view matrix
// changes the result. The finer frame time replaces the quarter second of the base rig, which
// would be too coarse to sample a fade.
struct ShakeRig : CameraRig {
    void SetUp() override {
        CameraRig::SetUp();
        w.frameTime = 1.0f / 60.0f;
        rig->GetTransform().SetPosition({1, 2, 3});
        rig->GetTransform().SetEulerAngles({10, 20, 0});
    }
    void TearDown() override {
        // An immediate stop takes effect at the next step, so one more frame is run before the
        // base fixture is taken down.
        CM::CameraManager::ShakeStopAll(true);
        w.Step();
        CameraRig::TearDown();
    }
    // Runs until `seconds` of game time have passed since `shake` started (the shake may be gone by then).
    void RunTo(const CM::Shake& shake, double seconds) {
        // The end time is worked out once, before stepping, because the shake may be destroyed on
        // the way. The small margin absorbs rounding: sixty steps of 1/60 s can add up to slightly
        // less than a second and would otherwise cost an extra frame.
        const double until = shake.startTime + seconds - 1e-6;
        while (w->GetClock().GameTime() < until)
            w.Step();
    }
    // Negates z, which takes the transform's local space to the view space that the camera's
    // matrices use.
    Matrix4 Flip() const { return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)); }
};

// Returns the largest difference between two matching elements, so one tolerance covers the whole
// matrix. glm indexes the column first.
float MaxAbs(const Matrix4& a, const Matrix4& b) {
    float worst = 0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            worst = std::max(worst, std::abs(a[c][r] - b[c][r]));
    return worst;
}

} // namespace

// The shake lasts 3 s and is sampled after 1 s: sin(90° × 1/3) = sin 30° = 0.5. With a z extent of
// 8, EaseIn must then give 0 at the start, 4 at half progress and 8 at the end.
TEST_F(ShakeRig, AmplitudeFollowsTheSmoothingOverProgress) {
    // Progress is an ease-out sine of the elapsed share: a third of the time is half the progress.
    struct Case {
        Smooth smooth;
        float atStart, atHalf, atEnd; // share of the extent at progress 0, 0.5 and 1
    };
    const Case cases[] = {
        {Smooth::Constant, 1, 1, 1},
        {Smooth::EaseIn, 0, 0.5f, 1},
        {Smooth::EaseOut, 1, 0.5f, 0},
        {Smooth::EaseInOut, 0, 0.5f, 0},
    };
    const Vector3 extent(2, 4, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.smooth));
        // The test owns this shake and does not play it, so it can still be read after its time is
        // up.
        auto shake = CM::Shake::Create(c.smooth, Noise::Perlin, extent, {0, 0, 0}, 1, 3.0f);
        shake->Initialize();
        EXPECT_FLOAT_EQ(shake->AdjustExtents(extent).z, 8 * c.atStart);
        RunTo(*shake, 1.0);
        EXPECT_NEAR(shake->Progress(), 0.5f, 1e-3f);
        // Multiplying by 8 also enlarges the error in progress, hence a wider margin than the one
        // above.
        EXPECT_NEAR(shake->AdjustExtents(extent).z, 8 * c.atHalf, 1e-2f);
        EXPECT_FALSE(shake->IsDone());
        RunTo(*shake, 3.0);
        EXPECT_FLOAT_EQ(shake->AdjustExtents(extent).z, 8 * c.atEnd);
        EXPECT_TRUE(shake->IsDone());
    }
}

TEST_F(ShakeRig, NoiseStaysWithinTheExtent) {
    CM::Shake shake;
    shake.noise = Noise::Perlin;
    const Vector3 amplitude(1, 2, 3);
    for (int i = 0; i < 500; ++i) {
        // The inputs grow at a different rate on each axis, so the 500 samples spread widely
        // instead of repeating one diagonal.
        const Vector3 n = shake.ApplyNoise(Vector3(i * 0.37f, i * 1.1f + 5, i * 2.3f + 9), amplitude);
        for (int axis = 0; axis < 3; ++axis)
            ASSERT_LE(std::abs(n[axis]), amplitude[axis]);
    }
    shake.noise = Noise::Sin;
    // Sin noise is the amplitude times the sine of the input, axis by axis: for y that is 2 ×
    // sin(1), about 1.68.
    const Vector3 s = shake.ApplyNoise({0.5f, 1.0f, 2.0f}, amplitude);
    EXPECT_FLOAT_EQ(s.y, 2 * std::sin(1.0f));
}

TEST_F(ShakeRig, ALoopFadesInHoldsAndStopsWithAOneSecondFade) {
    const Vector3 extent(0.5f, 0, 0);
    // Leaving out the duration makes the shake a loop. The requested EaseInOut is then replaced by
    // EaseIn, because a loop has no end at which to fade out.
    Engine::Weak<CM::Shake> running =
        CM::CameraManager::ShakePlay(Smooth::EaseInOut, Noise::Perlin, extent, {}, 3);
    ASSERT_TRUE(running);
    EXPECT_EQ(running->smooth, Smooth::EaseIn) << "a loop fades in and then holds";
    EXPECT_FLOAT_EQ(running->duration, CM::Shake::TRANSITION_DURATION);
    for (int axis = 0; axis < 3; ++axis) {
        // Each seed component lies in the half-open range from 0 up to, but not including,
        // SEED_RANGE.
        EXPECT_GE(running->seed[axis], 0);
        EXPECT_LT(running->seed[axis], CM::Shake::SEED_RANGE);
    }
    RunTo(*running, 0.5);
    const float fadingIn = running->AdjustExtents(extent).x;
    EXPECT_GT(fadingIn, 0);
    EXPECT_LT(fadingIn, 0.5f);
    // Five seconds is far beyond the fade-in, so this shows the full extent being held and the
    // loop not counting as done.
    RunTo(*running, 5);
    EXPECT_FLOAT_EQ(running->AdjustExtents(extent).x, 0.5f);
    EXPECT_FALSE(running->IsDone());
    EXPECT_TRUE(camera->HasWorldToCameraOverride());

    // A stop that is not immediate turns the loop into a fading one-shot: the loop flag is cleared
    // and the smoothing becomes EaseOut, while the shake itself stays alive.
    CM::CameraManager::ShakeStopAll(false);
    EXPECT_FALSE(running->loop);
    EXPECT_EQ(running->smooth, Smooth::EaseOut);
    RunTo(*running, 0.5);
    EXPECT_LT(running->AdjustExtents(extent).x, 0.5f);
    EXPECT_TRUE(running) << "still fading out";
    RunTo(*running, 1.0);
    // RunTo halts as soon as the clock reaches the end of the fade, so a further frame gives the
    // manager the chance to remove the shake.
    w.Step();
    EXPECT_FALSE(running) << "removed once done";
    EXPECT_TRUE(CM::CameraManager::Shakes().empty());
    EXPECT_FALSE(camera->HasWorldToCameraOverride()) << "the view goes back to the transform's";

    running = CM::CameraManager::ShakePlay(Smooth::Constant, Noise::Sin, extent, {}, 3);
    w.Step(10);
    CM::CameraManager::ShakeStopAll(true);
    // The reference is still valid straight after the stop, because the shake is not destroyed
    // inside ShakeStopAll.
    EXPECT_TRUE(running);
    w.Step();
    EXPECT_FALSE(running) << "an immediate stop ends it at the next late step";
}

// The limit is a duration of one second. The 0.5 s shake keeps its smoothing and duration, whereas
// the 3 s shake becomes an EaseOut of 1 s.
TEST_F(ShakeRig, ShortOneShotsIgnoreStopAndLongOnesAreCutToAOneSecondFade) {
    auto shortShake = CM::Shake::Create(Smooth::Constant, Noise::Perlin, {1, 0, 0}, {}, 1, 0.5f);
    auto longShake = CM::Shake::Create(Smooth::Constant, Noise::Perlin, {1, 0, 0}, {}, 1, 3.0f);
    Engine::Weak<CM::Shake> s = shortShake->Play();
    Engine::Weak<CM::Shake> l = longShake->Play();
    // Six frames are 0.1 s, so both shakes are under way, and neither is near its end, when the
    // stop arrives.
    w.Step(6);
    CM::CameraManager::ShakeStopAll(true);
    EXPECT_EQ(s->smooth, Smooth::Constant) << "a shake of 1 s or less runs on";
    EXPECT_FLOAT_EQ(s->duration, 0.5f);
    EXPECT_EQ(l->smooth, Smooth::EaseOut);
    EXPECT_FLOAT_EQ(l->duration, 1.0f);
    // Because the stop was immediate, the long shake is gone after one frame in spite of its new
    // one-second duration.
    w.Step();
    EXPECT_FALSE(l);
    EXPECT_TRUE(s);
    // With the 0.1 s before the stop, this carries the short shake past its 0.5 s, and it ends by
    // itself.
    w.Advance(0.5);
    EXPECT_FALSE(s);
}

// One shake only moves and the other only turns. Such matrices do not commute, so multiplying them
// in the wrong order gives a measurably different view.
TEST_F(ShakeRig, ShakesMultiplyNewestFirstIntoTheView) {
    const Matrix4 plainView = camera->WorldToCameraMatrix();
    Engine::Weak<CM::Shake> older =
        CM::CameraManager::ShakePlay(Smooth::Constant, Noise::Sin, {0.3f, 0.2f, 0}, {}, 2);
    Engine::Weak<CM::Shake> newer =
        CM::CameraManager::ShakePlay(Smooth::Constant, Noise::Sin, {}, {5, 10, 0}, 2);
    w.Step(7);
    const Matrix4 w2l = rig->GetTransform().WorldToLocalMatrix();
    const Matrix4 expected = newer->ComputeMatrix() * older->ComputeMatrix() * Flip() * w2l;
    EXPECT_LT(MaxAbs(camera->WorldToCameraMatrix(), expected), 1e-5f);
    const Matrix4 otherOrder = older->ComputeMatrix() * newer->ComputeMatrix() * Flip() * w2l;
    EXPECT_GT(MaxAbs(expected, otherOrder), 1e-3f) << "the order is visible";
    EXPECT_GT(MaxAbs(camera->WorldToCameraMatrix(), plainView), 1e-3f);
    // The derived matrix must stay free of shakes, since it is the view computed from the
    // transform alone.
    EXPECT_LT(MaxAbs(camera->DerivedWorldToCameraMatrix(), Flip() * w2l), 1e-5f);
}

// With zero extents the matrix is exactly the identity, yet the shake is still listed, keeps the
// view override on and runs for its full duration.
TEST_F(ShakeRig, AShakeWithoutExtentsIsTheIdentityButKeepsItsPlace) {
    Engine::Weak<CM::Shake> still =
        CM::CameraManager::ShakePlay(Smooth::EaseOut, Noise::Perlin, {}, {}, 4, 2.0f);
    w.Step(3);
    EXPECT_EQ(still->ComputeMatrix(), Matrix4(1.0f));
    EXPECT_LT(MaxAbs(camera->WorldToCameraMatrix(), camera->DerivedWorldToCameraMatrix()), 1e-6f);
    EXPECT_TRUE(camera->HasWorldToCameraOverride());
    EXPECT_EQ(CM::CameraManager::Shakes().size(), 1u);
    // Together with the three frames above, this passes the 2 s duration.
    w.Advance(2.0);
    EXPECT_FALSE(still);
}

// With a duration of zero, the elapsed share taken as a plain quotient would be 0/0. Every element
// of the view is therefore checked to be finite, as a single NaN would spoil the picture.
TEST_F(ShakeRig, AOneShotOfNoDurationEndsAtOnceWithoutBreakingTheView) {
    Engine::Weak<CM::Shake> instant =
        CM::CameraManager::ShakePlay(Smooth::EaseIn, Noise::Perlin, {1, 1, 1}, {1, 1, 1}, 1, 0.0f);
    EXPECT_TRUE(instant->IsDone());
    w.Step();
    EXPECT_FALSE(instant);
    const Matrix4 view = camera->WorldToCameraMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_TRUE(std::isfinite(view[c][r]));
}

TEST_F(ShakeRig, TheShakeFollowsTheBrainsPoseOfTheSameFrame) {
    CM::ManagedVirtualCamera* a = AddCamera("A", {0, 0, 0});
    a->Transition();
    CM::CameraManager::ShakePlay(Smooth::Constant, Noise::Sin, {0.1f, 0, 0}, {}, 1);
    w.Step();
    // Moves the virtual camera between two frames. In the next step the brain must first carry the
    // rig to x = 50 and the shake must then be applied to that pose; using the previous frame's
    // pose would leave the view off by 50 units.
    a->GetTransform().SetPosition({50, 0, 0});
    w.Step();
    ASSERT_FLOAT_EQ(rig->GetTransform().Position().x, 50);
    const Matrix4 expected = CM::CameraManager::Shakes().back()->ComputeMatrix() * Flip() *
                             rig->GetTransform().WorldToLocalMatrix();
    EXPECT_LT(MaxAbs(camera->WorldToCameraMatrix(), expected), 1e-5f);
}
