/*
 * Pins down the values a keyframe curve returns between, at and beyond its keys, and how a curve
 * is built by hand or read from JSON. Most checks evaluate a small curve at one time and compare
 * the result with a value worked out by hand. The same overshooting curve is used for direct
 * construction, unsorted keys and loading, so all three must agree.
 */
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/reflection/Reflection.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Engine;

TEST(AnimationCurve, EvaluatesCubicHermiteSegments) {
    // A key is time, value, incoming tangent, outgoing tangent. Leaving at slope 4 carries the
    // curve past its end value: at 0.75 the end value adds 0.84375 and the start tangent 4 *
    // 0.046875 = 0.1875, together 1.03125.
    const AnimationCurve overshoot({{0, 0, 0, 4}, {1, 1, 0, 0}});
    const AnimationCurve unsorted({{1, 1, 0, 0}, {0, 0, 0, 4}});
    const AnimationCurve step({{0, 0, 0, std::numeric_limits<float>::infinity()}, {1, 1, 0, 0}});
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time, value;
    };
    // With flat tangents only the end value counts: 3t^2 - 2t^3 at 0.25 is 0.1875 - 0.03125 =
    // 0.15625. With the default wrap modes, times outside the keys hold the nearest key's value,
    // and a curve without keys gives 0.
    const Case cases[] = {
        {"linear, middle", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"ease in-out, a quarter in", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out, half way", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"steep start overshoots", overshoot, 0.75f, 1.03125f},
        {"keys in any order", unsorted, 0.75f, 1.03125f},
        {"at a key", overshoot, 1, 1},
        {"infinite tangent holds the left value", step, 0.9f, 0},
        {"before the first key", AnimationCurve::Linear(0, 0, 1, 1), -3, 0},
        {"after the last key", AnimationCurve::Linear(0, 0, 1, 1), 7, 1},
        {"one key", AnimationCurve({{0.5f, 3, 0, 0}}), 10, 3},
        {"no key", AnimationCurve(), 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f);
    }
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    c.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-5f);
    // Loop restarts, so 1.25 reads at 0.25; PingPong runs back from the end, so it reads at 2 -
    // 1.25 = 0.75.
    c.postWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
    // Times before the first key follow their own mode: -0.25 loops round to 0.75.
    c.preWrapMode = WrapMode::Loop;
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve c;
    c.AddKey({1, 1, 0, 0});
    c.AddKey({0, 0, 0, 0});
    // The return value is the index the key ended up at, here 1, between the keys at 0 and 1.
    EXPECT_EQ(c.AddKey({0.5f, 2, 0, 0}), 1);
    EXPECT_NEAR(c.Evaluate(0.5f), 2, 1e-5f);
}

TEST(AnimationCurve, LoadsFromDataAndNamesWhatIsWrong) {
    RegisterPlatformAnimationTypes(Registry::Get());
    AnimationCurve c;
    ReadContext ok;
    ok.file = "Pop.json";
    ASSERT_TRUE(
        ReadValue(Json::parse(R"({"keys": [{"time": 0, "value": 0, "outTangent": 4}, {"time": 1, "value": 1}],
                                          "postWrapMode": "PingPong"})"),
                  c, ok))
        << ok.FirstError();
    // The second key gives no inTangent, and the result matches the hand-built curve, so a missing
    // tangent counts as 0.
    EXPECT_NEAR(c.Evaluate(0.75f), 1.03125f, 1e-5f);
    EXPECT_EQ(c.postWrapMode, WrapMode::PingPong);

    ReadContext bad;
    bad.file = "Pop.json";
    // A wrong type fails the read, and the message has to lead to both the file and the exact
    // element.
    EXPECT_FALSE(ReadValue(Json::parse(R"({"keys": [{"time": "soon"}]})"), c, bad));
    EXPECT_NE(bad.FirstError().find("Pop.json"), std::string::npos);
    EXPECT_NE(bad.FirstError().find("keys[0].time"), std::string::npos);
}
