/*
 * Checks the weight that moves a camera blend from its start to its end, and the blend object that
 * applies it. The first tests call the weight function directly with normalised time, comparing
 * the shapes of the styles rather than exact formulas. The last one gives a blend a duration and a
 * time, and follows the resulting weight into position and field of view.
 */
#include "platform/camera/CameraBlend.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(BlendWeight, EveryStyleRunsFromZeroToOneInItsOwnShape) {
    struct Case {
        CameraBlendStyle style;
        int quarterVsLinear; // -1 below the straight line at t = 0.25, 0 on it, 1 above
    };
    const Case cases[] = {
        {CameraBlendStyle::EaseInOut, -1}, {CameraBlendStyle::EaseIn, -1}, {CameraBlendStyle::EaseOut, 1},
        {CameraBlendStyle::HardIn, -1},    {CameraBlendStyle::HardOut, 1}, {CameraBlendStyle::Linear, 0},
        {CameraBlendStyle::Custom, 0}, // without a curve
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        EXPECT_FLOAT_EQ(BlendWeight(c.style, 0), 0);
        EXPECT_FLOAT_EQ(BlendWeight(c.style, 1), 1);
        EXPECT_FLOAT_EQ(BlendWeight(c.style, 2), 1) << "clamped past the end";
        float last = 0;
        // Walks the range in steps of 0.05. Equal neighbours are allowed, a drop is not.
        for (int i = 1; i <= 20; ++i) {
            const float w = BlendWeight(c.style, i / 20.0f);
            EXPECT_GE(w, last) << "never turns back";
            last = w;
        }
        const float quarter = BlendWeight(c.style, 0.25f);
        // The narrow band around 0.25 keeps rounding from counting as above or below the line.
        const int side = quarter > 0.25f + 1e-6f ? 1 : (quarter < 0.25f - 1e-6f ? -1 : 0);
        EXPECT_EQ(side, c.quarterVsLinear);
    }
    // The table gives only the side of the line; these two show that the hard styles bend further
    // from it than the plain ones.
    EXPECT_LT(BlendWeight(CameraBlendStyle::HardIn, 0.25f), BlendWeight(CameraBlendStyle::EaseIn, 0.25f));
    EXPECT_GT(BlendWeight(CameraBlendStyle::HardOut, 0.25f), BlendWeight(CameraBlendStyle::EaseOut, 0.25f));
    EXPECT_FLOAT_EQ(BlendWeight(CameraBlendStyle::EaseInOut, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(
        BlendWeight(CameraBlendStyle::EaseInOut, 0.3f) + BlendWeight(CameraBlendStyle::EaseInOut, 0.7f), 1)
        << "ease-in-out is symmetric";
    // Cut is not in the table because it breaks the rule of starting at 0: it has full weight at
    // once.
    EXPECT_FLOAT_EQ(BlendWeight(CameraBlendStyle::Cut, 0), 1);
}

TEST(BlendWeight, CustomCurveIsFollowedAndKeptInRange) {
    // The curve's result is used as the weight, 0.5 * 0.5 = 0.25, but limited to the range: a
    // constant 3 gives 1.
    EXPECT_FLOAT_EQ(BlendWeight(CameraBlendStyle::Custom, 0.5f, [](float t) { return t * t; }), 0.25f);
    EXPECT_FLOAT_EQ(BlendWeight(CameraBlendStyle::Custom, 0.5f, [](float) { return 3.0f; }), 1.0f);
    EXPECT_FLOAT_EQ(BlendWeight(CameraBlendStyle::Custom, 0.5f, [](float) { return std::nanf(""); }), 0.5f)
        << "a broken curve falls back to linear";
}

TEST(CameraBlend, DurationAndTimeInBlendDecideCompletionAndWeight) {
    BlendDefinition def;
    def.style = CameraBlendStyle::Linear;
    def.time = 2.0f;
    CameraState from;
    from.position = {0, 0, 0};
    from.fieldOfView = 40;
    // Both cameras may be null: the start is the fixed state passed in, and the end state is
    // handed to Evaluate.
    CameraBlend blend(from, nullptr, nullptr, def);
    EXPECT_FALSE(blend.IsComplete());
    blend.SetTimeInBlend(0.5f);
    // 0.5 s of 2 s is a quarter, and the linear style leaves it so: x becomes 8 * 0.25 = 2 and the
    // field of view 40 + 40 * 0.25 = 50.
    EXPECT_FLOAT_EQ(blend.Weight(), 0.25f);
    CameraState to;
    to.position = {8, 0, 0};
    to.fieldOfView = 80;
    const CameraState mid = blend.Evaluate(to);
    EXPECT_FLOAT_EQ(mid.position.x, 2);
    EXPECT_FLOAT_EQ(mid.fieldOfView, 50);
    // The time stays at 0.5 s, so the shorter duration is reached exactly, and that already counts
    // as complete.
    blend.SetDuration(0.5f);
    EXPECT_TRUE(blend.IsComplete());

    // The definition still asks for 2 s, but a cut is complete from the start whatever its time.
    def.style = CameraBlendStyle::Cut;
    EXPECT_TRUE(CameraBlend(from, nullptr, nullptr, def).IsComplete());
}
