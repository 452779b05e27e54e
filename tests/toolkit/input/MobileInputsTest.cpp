/*
 * Drives the touch tracker with a simulated finger and checks taps, holds, swipes, movement and
 * the separation between worlds. A test places a touch in the world, steps the world, and then
 * ticks the tracker, which updates its public state and raises its events; the step has to come
 * before the tick for the touch to be seen. The tracker is looked up by world, so each fixture
 * test begins with the one of its own new world.
 */
#include "tests/support/TestWorld.h"

#include "toolkit/input/MobileInputs.h"
#include "toolkit/input/ToolkitInputTypes.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using VorplexTools::MobileInputs::MobileInputs;
using VorplexTools::TouchInput::Direction;

namespace {

class MobileInputsTest : public ::testing::Test {
protected:
    // One frame as the overlay sees it: the world steps, then the tracker ticks.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            w.Step();
            Mobile().Tick();
        }
    }
    // Down at `from`, moved to `to` over `seconds`, then lifted.
    void Drag(Vector2 from, Vector2 to, double seconds) {
        // The press and the lift take a frame each on top of the moves, so the whole gesture lasts
        // slightly longer than the given seconds.
        w.TouchDown(from);
        Frame();
        const int frames = static_cast<int>(seconds / w.frameTime);
        for (int i = 1; i <= frames; ++i) {
            // Worked out from the start point each time and not added up, so the last move has a
            // factor of exactly 1 and ends on the target without gathered rounding.
            w.TouchMove(from + (to - from) * (static_cast<float>(i) / frames));
            Frame();
        }
        w.TouchUp();
        Frame();
    }

    // Returns a reference to the world's own tracker, so assigning to the result replaces that
    // tracker.
    MobileInputs& Mobile() { return MobileInputs::Of(w.world()); }

    TestWorld w;
};

} // namespace

TEST(SwipeGeometry, AnglesRunClockwiseFromUp) {
    struct Case {
        Vector2 end;
        float angle;
        Direction direction;
    };
    // The y axis points up. A diagonal belongs to the direction that begins there going clockwise:
    // 45 is RIGHT, 225 is LEFT and 315 is UP. A swipe of no length gives angle 0 and so UP.
    const std::vector<Case> cases = {
        {{0, 10}, 0, Direction::UP},        {{10, 10}, 45, Direction::RIGHT}, {{10, 0}, 90, Direction::RIGHT},
        {{0, -10}, 180, Direction::DOWN},   {{-10, 0}, 270, Direction::LEFT}, {{-10, 10}, 315, Direction::UP},
        {{-10, -10}, 225, Direction::LEFT}, {{0, 0}, 0, Direction::UP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.end.x << "," << c.end.y);
        const float angle = VorplexTools::TouchInput::SwipeAngle({0, 0}, c.end);
        EXPECT_NEAR(angle, c.angle, 1e-3f);
        // Uses the table's angle and not the computed one, since a tiny rounding error at a
        // diagonal would tip the direction to its neighbour.
        EXPECT_EQ(VorplexTools::TouchInput::DirectionOfAngle(c.angle), c.direction);
    }
}

TEST_F(MobileInputsTest, ATapIsReportedOnPressAndTheNextEventsFireOnce) {
    std::vector<std::string> events;
    Mobile().onTap.Add([&](Vector2 p) { events.push_back("tap " + std::to_string(int(p.x))); });
    Mobile().onNextTap.Add([&](Vector2) { events.push_back("next tap"); });
    Mobile().onUp.Add([&](Vector2) { events.push_back("up"); });
    Mobile().onNextUp.Add([&](Vector2) { events.push_back("next up"); });

    w.TouchDown({100, 200});
    Frame();
    EXPECT_TRUE(Mobile().down);
    EXPECT_TRUE(Mobile().hold);
    EXPECT_EQ(Mobile().position, Vector2(100, 200));
    EXPECT_EQ(Mobile().downPosition, Vector2(100, 200));
    // The lasting handler runs before the one-time handler of the same event.
    EXPECT_EQ(events, (std::vector<std::string>{"tap 100", "next tap"}));

    Frame();
    EXPECT_FALSE(Mobile().down) << "down lasts one frame";
    EXPECT_TRUE(Mobile().hold);

    w.TouchUp();
    Frame();
    EXPECT_TRUE(Mobile().up);
    EXPECT_FALSE(Mobile().hold);

    w.TouchDown({300, 200});
    Frame();
    w.TouchUp();
    Frame();
    // The second touch adds only "tap 300" and "up": the one-time handlers were dropped after
    // their first call.
    EXPECT_EQ(events, (std::vector<std::string>{"tap 100", "next tap", "up", "next up", "tap 300", "up"}));

    Frame();
    EXPECT_FALSE(Mobile().up);
    EXPECT_EQ(Mobile().position, Vector2(0, 0)) << "with no touch the position is cleared";
}

TEST_F(MobileInputsTest, SwipesAreReportedWhenLongAndQuickEnough) {
    struct Case {
        const char* name;
        Vector2 from, to;
        double seconds;
        bool reported;
        Direction direction;
        float angle;
    };
    // The two reported swipes cover 600 px, above the default minimum of 500. The third covers
    // only 300 px in the same time, and the fourth is long enough at 800 px but takes 1.5 s. The
    // swipe to the left ends at x = -80 and still counts.
    const std::vector<Case> cases = {
        {"600 px up", {200, 100}, {200, 700}, 0.5, true, Direction::UP, 0},
        {"600 px left", {520, 500}, {-80, 500}, 0.5, true, Direction::LEFT, 270},
        {"too short", {200, 100}, {200, 400}, 0.5, false, Direction::UP, 0},
        {"too slow", {200, 100}, {200, 900}, 1.5, false, Direction::UP, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MobileInputs::Swipe> swipes;
        int nextSwipes = 0, ups = 0;
        Mobile().onSwipe.Add([&](const MobileInputs::Swipe& s) { swipes.push_back(s); });
        Mobile().onNextSwipe.Add([&](const MobileInputs::Swipe&) { ++nextSwipes; });
        Mobile().onUp.Add([&](Vector2) { ++ups; });

        Drag(c.from, c.to, c.seconds);
        EXPECT_EQ(ups, 1);
        // An assertion that stops the test, because swipes[0] is read further down.
        ASSERT_EQ(swipes.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(nextSwipes, c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(swipes[0].direction, c.direction);
            EXPECT_NEAR(swipes[0].angle, c.angle, 0.01f);
            EXPECT_NEAR(swipes[0].length, 600.0f, 0.01f);
            EXPECT_TRUE(swipes[0].ended);
        }
        // This also drops the handlers, which hold references to this round's local variables;
        // left in place, they would be called in the next round after those variables are gone.
        Mobile() = MobileInputs{}; // a fresh tracker for the next case
    }
}

TEST_F(MobileInputsTest, ASwipeHeldTooLongIsCancelledAndLogged) {
    Mobile().log = true;
    std::vector<std::string> lines;
    auto id = Debug::OnMessage().Add(
        [&](const std::string& m, const std::string&, LogType) { lines.push_back(m); });
    w.TouchDown({10, 10});
    Frame();
    // Holds the finger for just over a second: the cast may round the frame count down, and two
    // extra frames carry it past the limit.
    Frame(static_cast<int>(1.0 / w.frameTime) + 2);
    // Removed before the checks, since the handler refers to the local list of lines and must not
    // outlive it.
    Debug::OnMessage().Remove(id);
    EXPECT_TRUE(Mobile().swipe.cancelled);
    EXPECT_FALSE(Mobile().swipe.started);
    EXPECT_EQ(lines, (std::vector<std::string>{"Tap detected! Position (10.00, 10.00)",
                                               "Swipe took too long, cancelled."}));
}

TEST_F(MobileInputsTest, MovementIsMeasuredFromTheLastFingerPosition) {
    w.TouchDown({100, 100});
    Frame();
    w.TouchMove({103, 104});
    Frame();
    // From (100, 100) to (103, 104) is a movement of (3, 4) with length 5, so the direction is
    // (0.6, 0.8).
    EXPECT_EQ(Mobile().movement, Vector2(3, 4));
    EXPECT_NEAR(glm::length(Mobile().direction), 1.0f, 1e-6f) << "the direction is at most 1 long";
    EXPECT_NEAR(Mobile().direction.x, 0.6f, 1e-6f);
    // The tick has just taken in the finger's position, so nothing has been moved since.
    EXPECT_EQ(Mobile().GetCurrentMovement(), Vector2(0, 0));
    Frame();
    EXPECT_EQ(Mobile().movement, Vector2(0, 0)) << "a finger that holds still does not move";
}

TEST_F(MobileInputsTest, WithNoFingerNothingMovesAndANewTouchStartsFromItsOwnPosition) {
    w.TouchDown({100, 100});
    Frame();
    w.TouchMove({110, 100});
    Frame();
    w.TouchUp();
    Frame();
    // The position falls back to (0, 0) when the finger is gone, and that must not be read as a
    // movement of (-110, -100) in any of these frames.
    for (int i = 0; i < 3; ++i) {
        Frame();
        SCOPED_TRACE(i);
        EXPECT_EQ(Mobile().movement, Vector2(0, 0)) << "no finger, no movement";
        EXPECT_EQ(Mobile().direction, Vector2(0, 0));
        EXPECT_EQ(Mobile().GetCurrentMovement(), Vector2(0, 0));
    }
    w.TouchDown({400, 700});
    Frame();
    // Measured from the last touch at (110, 100), this would be a jump of (290, 600); the first
    // frame of a touch only sets the point to measure from.
    EXPECT_EQ(Mobile().movement, Vector2(0, 0)) << "no jump from the last touch";
    EXPECT_EQ(Mobile().direction, Vector2(0, 0));
    w.TouchMove({400, 706});
    Frame();
    EXPECT_EQ(Mobile().movement, Vector2(0, 6));
    EXPECT_EQ(Mobile().direction, Vector2(0, 1));
}

TEST(MobileInputsWorlds, EachWorldTracksItsOwnFinger) {
    TestWorld a, b;
    MobileInputs& ma = MobileInputs::Of(a.world());
    MobileInputs& mb = MobileInputs::Of(b.world());
    ASSERT_NE(&ma, &mb);
    ma.swipeMinLength = 10;
    // The other tracker keeps its default of 500, so the tuning is not shared between worlds.
    EXPECT_EQ(mb.swipeMinLength, 500.0f);
    a.TouchDown({100, 200});
    a.Step();
    // Both worlds are stepped and both trackers ticked, so the missing touch is the only reason
    // the second one stays idle.
    b.Step();
    ma.Tick();
    mb.Tick();
    EXPECT_TRUE(ma.down);
    EXPECT_FALSE(mb.down);
    EXPECT_EQ(ma.position, Vector2(100, 200));
    EXPECT_EQ(mb.position, Vector2(0, 0));

    // The reflected tuning is the current world's.
    VorplexTools::RegisterToolkitInputTypes(Registry::Get());
    const TypeInfo* type = Registry::Get().Find<MobileInputs>();
    ASSERT_NE(type, nullptr);
    const FieldInfo* length = type->FindField("swipeMinLength");
    ASSERT_NE(length, nullptr);
    for (auto [world, expected] : {std::pair{&a, &ma}, std::pair{&b, &mb}}) {
        World::CurrentScope current(world->world());
        // No object is passed in: the field finds the current world's tracker by itself. Addresses
        // are compared and not values, so two trackers with equal settings could not be mistaken
        // for each other.
        EXPECT_EQ(length->address(nullptr), &expected->swipeMinLength);
    }
}
