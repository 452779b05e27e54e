/*
 * Checks the clock of a simulated world under a time scale, and the seeded random draws. The clock
 * part compares unscaled, game and wall time after the same frames; the random part checks
 * repeatability and the ends of the ranges.
 */
#include "tests/support/TestWorld.h"

#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace Engine;
using namespace Engine::Testing;

TEST(Clock, SimulatedClocksAllMoveByTheFrameTime) {
    TestWorld w(0.5f);
    Clock& c = w->GetClock();
    c.SetTimeScale(2);
    w.Step(4);
    // Four frames of 0.5 s make 2 s unscaled; the scale of 2 doubles that to 4 s of game time and
    // makes one frame's delta 1 s.
    EXPECT_DOUBLE_EQ(c.UnscaledTime(), 2.0);
    EXPECT_DOUBLE_EQ(c.GameTime(), 4.0);
    EXPECT_FLOAT_EQ(c.DeltaTime(), 1.0f);
    EXPECT_EQ(c.FrameCount(), 4);
    EXPECT_EQ(c.WallSeconds(), static_cast<std::int64_t>(kTestEpoch) + 2)
        << "the wall clock ignores the time scale";
    const LocalDateTime d = c.LocalNow();
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.second, 2);
    EXPECT_EQ(d.dayOfWeek, 4); // a Thursday
    // This is the last second of January 1; an offset of 3600 s moves local time to 00:59:59 on
    // January 2.
    c.SetSimulatedWall(kTestEpoch + 86399, 3600);
    EXPECT_EQ(c.LocalNow().day, 2) << "local time is shifted by the offset";
    EXPECT_EQ(c.LocalNow().hour, 0);
}

TEST(Random, DrawFormsAndReseeding) {
    std::set<int> ints;
    Random::InitState(7);
    for (int i = 0; i < 2000; ++i)
        ints.insert(Random::Range(0, 3));
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2})) << "upper end excluded";
    // Equal ends leave nothing to draw from, and the result is that value.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);

    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(Random::Range(0.0f, 1.0f));
    Random::InitState(42);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Random::Range(0.0f, 1.0f), first[static_cast<std::size_t>(i)]);

    SeededRandom a(3), b(3), c(4);
    EXPECT_EQ(a.Next(), b.Next());
    EXPECT_NE(SeededRandom(3).Next(), c.Next());
    for (int i = 0; i < 1000; ++i) {
        const int v = a.Next();
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 2147483647);
    }
}

TEST(Random, FloatRangeReachesBothEnds) {
    // Every draw stays inside the closed range and the draws spread to both ends of it.
    SeededRandom r(1);
    bool sawLow = false, sawHigh = false;
    // With even draws about 20 of the 200000 fall within 0.0001 of each end, so missing one is
    // very unlikely.
    for (int i = 0; i < 200000; ++i) {
        const float v = r.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sawLow = sawLow || v < 1e-4f;
        sawHigh = sawHigh || v > 1.0f - 1e-4f;
    }
    EXPECT_TRUE(sawLow && sawHigh);
}
