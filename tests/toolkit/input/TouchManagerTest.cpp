/*
 * Plays simulated fingers into a 1080 x 1920 test world and checks which events the touch manager
 * raises, in what order and with what values. Each test builds a handler with its manager, changes
 * finger positions, steps the world so the handler can run the manager on them, and then compares
 * the recorded lists. The manager is reached through a static call and can outlive a handler, so a
 * test that needs different settings halfway through drops it first. Most expected numbers come
 * from the screen size and from 60 frames a second.
 */
#include "tests/support/TestWorld.h"

#include "toolkit/input/TouchInputHandler.h"
#include "toolkit/input/TouchManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools::TouchInput;

namespace {

// A handler in a 1080 x 1920 world, the shared manager built from `settings`, and every event the
// manager raises written down as "<event> <finger>".
class TouchManagerTest : public ::testing::Test {
protected:
    // The size is set before any manager is built, because zones and thresholds are fractions of
    // it: half the height is 960, a quarter of the width is 270.
    TouchManagerTest() { w->GetScreen().SetSize(1080, 1920); }

    // The settings go in before the manager is fetched, since it is built from them. The listeners
    // sit on the shared manager and write into this fixture, so calling this twice in one test
    // without dropping the manager would record each event twice.
    TouchManager& Build(const TouchManagerSettings& settings = {}) {
        handler = w.Create("TouchInput")->AddComponent<TouchInputHandler>();
        handler->Settings = settings;
        handler->SetActive(true);
        TouchManager& m = TouchInputHandler::TOUCH_MANAGER();
        // Returns a listener that remembers its event name by pointer, which holds because each
        // name passed below is a string literal. The inner parentheses make a std::string first;
        // adding two literals would not compile.
        auto note = [this](const char* what) {
            return
                [this, what](const FingerTouch& f) { events.push_back(what + (" " + std::to_string(f.id))); };
        };
        m.OnTouchDown.Add(note("down"));
        m.OnNextDown.Add(note("next down"));
        m.OnTouchHeld.Add(note("held"));
        m.OnTouchUp.Add(note("up"));
        m.OnTouchUpNoDrag.Add(note("up no drag"));
        m.OnTouchUpAfterDrag.Add(note("up after drag"));
        m.OnTap.Add(note("tap"));
        m.OnNextTap.Add(note("next tap"));
        m.onSwipe.Add([this](const SwipeInfo& s) { swipes.push_back(s); });
        m.onNextSwipe.Add([this](const SwipeInfo&) { events.push_back("next swipe"); });
        m.OnMove.Add([this](TouchMoveType t) { moves.push_back(t); });
        m.OnPinchHeld.Add([this](float v) { pinches.push_back(v); });
        m.OnTurnHeld.Add([this](float v) { turns.push_back(v); });
        return m;
    }

    // Down at `from`, moved evenly to `to` over `seconds`, lifted on the next frame.
    void Drag(Vector2 from, Vector2 to, double seconds, int finger = 0) {
        w.TouchDown(from, finger);
        w.Step();
        // Rounds to whole frames: 0.08 s is 4.8 frames and becomes 5 moves, 0.05 s becomes 3. A
        // duration that rounds to 0 skips the loop, so the division by `frames` is not reached.
        const int frames = static_cast<int>(std::lround(seconds / w.frameTime));
        for (int i = 1; i <= frames; ++i) {
            // Each position is worked out from the start instead of adding up small steps. The
            // last fraction is exactly 1, so the finger ends on `to`, which the swipe test
            // compares without a tolerance.
            w.TouchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), finger);
            w.Step();
        }
        w.TouchUp(finger);
        w.Step();
    }
    // Compares the whole text, finger number included, so "down 0" does not also count "next down
    // 0".
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    TestWorld w;
    TouchInputHandler* handler = nullptr;
    std::vector<std::string> events;
    std::vector<SwipeInfo> swipes;
    std::vector<TouchMoveType> moves;
    std::vector<float> pinches, turns;
};

} // namespace

TEST_F(TouchManagerTest, ATapIsAReleaseWithinTheTapHoldTimeWhateverTheDistance) {
    Build();
    struct Case {
        const char* name;
        Vector2 to;
        double seconds;
        bool tap;
    };
    // At 60 frames a second these are 5, 12 and 3 frames of holding. The last row moves about 985
    // px and is still a tap, which shows that only time decides.
    const std::vector<Case> cases = {
        {"held 0.08 s", {500, 500}, 0.08, true},
        {"held 0.2 s", {500, 500}, 0.2, false},
        {"dragged far in 0.05 s", {900, 1400}, 0.05, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing for each case also removes the one-shot events of the first touch, so the
        // checks after the loop see only what later touches raised.
        events.clear();
        Drag({500, 500}, c.to, c.seconds);
        EXPECT_EQ(Count("down 0"), 1);
        EXPECT_EQ(Count("tap 0"), c.tap ? 1 : 0);
        EXPECT_EQ(Count("up 0"), 1);
        EXPECT_EQ(Count("up no drag 0"), 1) << "without the drag restriction every release is no drag";
    }
    EXPECT_EQ(Count("next down 0"), 0) << "one-shot events heard only the first touch";
    Drag({500, 500}, {500, 500}, 0.05);
    EXPECT_EQ(Count("next tap 0"), 0);
}

TEST_F(TouchManagerTest, AHeldFingerRaisesHeldEveryFrameAndTheNextTapHearsAReleaseThatIsNoTap) {
    Build();
    Drag({500, 500}, {500, 500}, 0.5);
    // The 35 are "down" and "next down", 30 "held" for the 30 frames of 0.5 s, and the three
    // release events. The check must stop the test, as the ranges below need enough entries to
    // exist.
    ASSERT_EQ(events.size(), 35u);
    EXPECT_EQ((std::vector<std::string>(events.begin(), events.begin() + 2)),
              (std::vector<std::string>{"down 0", "next down 0"}));
    EXPECT_EQ(Count("held 0"), 30);
    // No "tap 0" appears here, yet "next tap" does: the one-shot event fires on the first release,
    // even one held too long to be a tap.
    EXPECT_EQ((std::vector<std::string>(events.end() - 3, events.end())),
              (std::vector<std::string>{"up no drag 0", "up 0", "next tap 0"}));
}

TEST_F(TouchManagerTest, SwipesAreReportedByLengthAndDurationWithAngleAndDirection) {
    Build();
    struct Case {
        const char* name;
        Vector2 from, to;
        double seconds;
        bool reported;
        Direction direction;
        float angle;
    };
    // Angles run clockwise from straight up, so left is 270. At exactly 45 degrees the direction
    // is RIGHT, not UP. The length limit includes 500 px, while 400 px is too short; the last row
    // covers 1200 px and fails on time alone.
    const std::vector<Case> cases = {
        {"600 px up", {500, 300}, {500, 900}, 0.5, true, Direction::UP, 0},
        {"600 px left", {800, 900}, {200, 900}, 0.5, true, Direction::LEFT, 270},
        {"600 px down", {500, 1500}, {500, 900}, 0.5, true, Direction::DOWN, 180},
        {"diagonal up right", {100, 100}, {600, 600}, 0.5, true, Direction::RIGHT, 45},
        {"exactly 500 px", {500, 300}, {500, 800}, 0.5, true, Direction::UP, 0},
        {"too short", {500, 300}, {500, 700}, 0.5, false, Direction::UP, 0},
        {"held longer than the swipe time", {500, 300}, {500, 1500}, 1.5, false, Direction::UP, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        swipes.clear();
        events.clear();
        Drag(c.from, c.to, c.seconds);
        // Stops the test on a mismatch, because swipes[0] below needs the entry to exist.
        ASSERT_EQ(swipes.size(), c.reported ? 1u : 0u);
        if (!c.reported) continue;
        const SwipeInfo& s = swipes[0];
        EXPECT_EQ(s.direction, c.direction);
        EXPECT_NEAR(s.angle, c.angle, 0.01f);
        EXPECT_NEAR(s.length, glm::length(c.to - c.from), 0.01f);
        EXPECT_EQ(s.start, c.from);
        EXPECT_EQ(s.end, c.to);
        EXPECT_TRUE(s.ended);
        EXPECT_FALSE(s.cancelled);
        EXPECT_EQ(s.id, 0);
    }
    // Read after the loop, so this is the state left by the last case, the 1.5 s swipe.
    const SwipeInfo& last = TouchInputHandler::TOUCH_MANAGER().swipe;
    EXPECT_TRUE(last.cancelled) << "the slow swipe stays cancelled when its finger lifts";
    EXPECT_EQ(Count("next swipe"), 0) << "heard by the first swipe only";
}

TEST_F(TouchManagerTest, TheRectangleZoneAndItsInverseDecideWhereTouchesAreAccepted) {
    struct Case {
        bool inverse;
        float y;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {false, 1500, false}, {false, 500, true}, {true, 1500, true}, {true, 500, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "inverse " << c.inverse << ", y " << c.y);
        // Without this the manager of the previous case would stay, with its old zone and its old
        // listeners.
        TouchInputHandler::DropTouchManager(); // the next settings build a new one
        events.clear();
        TouchManagerSettings s;
        // The area is given in fractions of the screen: full width and half of 1920, hence the
        // 1080 x 960 rectangle checked below. y 500 lies inside it and y 1500 outside, and the
        // inverse flag swaps the two answers.
        s.touchRectArea = {0, 0, 1, 0.5f};
        s.touchZoneInverse = c.inverse;
        TouchManager& m = Build(s);
        EXPECT_EQ(m.InputRect, (Rect{0, 0, 1080, 960}));
        EXPECT_EQ(m.IsTouchInRectZone({540, c.y}), c.accepted);
        Drag({540, c.y}, {540, c.y}, 0.05);
        EXPECT_EQ(Count("down 0"), c.accepted ? 1 : 0);
        EXPECT_EQ(Count("up 0"), c.accepted ? 1 : 0) << "a finger never seen down raises no up";
        // The old handler goes, and a frame passes, before the next case creates its own, so two
        // handlers never compete for the manager.
        w->Destroy(&handler->Owner());
        w.Step();
    }
    TouchInputHandler::DropTouchManager(); // the next settings build a new one
    TouchManagerSettings anywhere;
    // With the zone switched off even an empty rectangle accepts a touch anywhere.
    anywhere.useRectZone = false;
    anywhere.touchRectArea = {0, 0, 0, 0};
    EXPECT_TRUE(Build(anywhere).IsTouchInRectZone({540, 1500}));
}

TEST_F(TouchManagerTest, ATouchLeavingTheZoneFreezesTheFingersAndOneNeverSeenDownIsNotUpdated) {
    TouchManagerSettings s;
    s.touchRectArea = {0, 0, 1, 0.5f};
    Build(s);
    w.TouchDown({540, 500});
    w.Step();
    w.TouchMove({540, 1500}); // out of the zone: the frame's processing stops
    w.Step();
    // Back inside, the same finger carries on: it raises "held" without a second "down". The frame
    // spent outside raised nothing, so the list below has a single "held".
    w.TouchMove({540, 600});
    w.Step();
    w.TouchUp();
    w.Step();
    // The finger was down for only a few frames, so its release is still a tap. The list also
    // fixes the order on release: "up no drag", "tap", "up", then the one-shot "next tap".
    EXPECT_EQ(events, (std::vector<std::string>{"down 0", "next down 0", "held 0", "up no drag 0", "tap 0",
                                                "up 0", "next tap 0"}));

    events.clear();
    handler->SetActive(false);
    w.TouchDown({540, 500}); // begins while input is off
    w.Step();
    handler->SetActive(true);
    w.TouchMove({540, 520});
    w.Step();
    w.TouchUp();
    w.Step();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(events.empty()) << events.front();
}

TEST_F(TouchManagerTest, SensitivitySetsTheMoveTypeThresholdsAndOneMoveTypeIsReportedPerTouch) {
    TouchManager& m = Build();
    EXPECT_EQ(m.MoveTypeTresholds, Vector2(0, 0)) << "before any SetSensitivity";
    struct Case {
        float sensitivity;
        Vector2 thresholds;
    };
    // Each threshold is the screen size times one minus the sensitivity, with the sensitivity held
    // to 0..1. For 0.75 that is 0.25 * 1080 = 270 and 0.25 * 1920 = 480; 1.5 counts as 1 and -1 as
    // 0.
    for (const Case& c :
         std::vector<Case>{{0.75f, {270, 480}}, {1.5f, {0, 0}}, {-1, {1080, 1920}}, {0.5f, {540, 960}}}) {
        SCOPED_TRACE(c.sensitivity);
        m.SetSensitivity(c.sensitivity);
        EXPECT_EQ(m.MoveTypeTresholds, c.thresholds);
    }
    // The 0.5 row comes last in the loop, so 540 x 960 is the value that has to survive here.
    m.SetSensitivity(std::nanf(""));
    EXPECT_EQ(m.MoveTypeTresholds, Vector2(540, 960)) << "a non-number is refused";

    // Written straight into the live settings: ActivateMoveTypes reads the sensitivity from there
    // and sets the thresholds again.
    m.settings.moveTypeSensitivity = 0.75f;
    m.ActivateMoveTypes();
    EXPECT_TRUE(m.settings.useMoveType);
    EXPECT_EQ(m.MoveTypeTresholds, Vector2(270, 480));
    struct Move {
        const char* name;
        Vector2 perFrame; // pixels a frame, at 60 frames a second
        std::vector<TouchMoveType> expected;
    };
    // Speeds are compared with 270 px/s sideways and 480 px/s vertically. 5 px a frame gives 300
    // and passes, 4 gives 240 and does not; 9 gives 540 and passes, 7 gives 420 and does not.
    const std::vector<Move> cases = {
        {"right at 300 px/s", {5, 0}, {TouchMoveType::Right}},
        {"left at 300 px/s", {-5, 0}, {TouchMoveType::Left}},
        {"right at 240 px/s", {4, 0}, {}},
        {"up at 540 px/s", {0, 9}, {TouchMoveType::Up}},
        {"down at 540 px/s", {0, -9}, {TouchMoveType::Down}},
        {"up at 420 px/s", {0, 7}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moves.clear();
        // Ten frames of movement all run at the same speed, so a list with one entry shows that
        // the type is not repeated on each frame.
        Drag({500, 900}, Vector2(500, 900) + c.perFrame * 10.0f, 10 * w.frameTime);
        EXPECT_EQ(moves, c.expected) << "at most one per touch";
    }
    // The final case was too slow to report anything, so the value is still that of the case
    // before it.
    EXPECT_EQ(m.LastMoveType, TouchMoveType::Down);
    m.DeactivateMoveTypes();
    moves.clear();
    // 100 px in 10 frames is 600 px/s, well over the sideways threshold, so only the switch can
    // keep the list empty.
    Drag({500, 900}, {600, 900}, 10 * w.frameTime);
    EXPECT_TRUE(moves.empty());
}

TEST_F(TouchManagerTest, TheDragRestrictionTellsDragsFromPlainReleases) {
    TouchManagerSettings s;
    s.useDragRestriction = true;
    Build(s);
    struct Case {
        Vector2 to;
        bool drag;
    };
    // The limit is a tenth of the screen on each axis, 108 px across and 192 px up, and has to be
    // exceeded: 192 px is no drag, 193 px is one.
    for (const Case& c : std::vector<Case>{
             {{600, 900}, false}, {{609, 900}, true}, {{500, 1092}, false}, {{500, 1093}, true}}) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        events.clear();
        Drag({500, 900}, c.to, 0.2);
        EXPECT_EQ(Count("up after drag 0"), c.drag ? 1 : 0);
        EXPECT_EQ(Count("up no drag 0"), c.drag ? 0 : 1);
    }
}

TEST_F(TouchManagerTest, TwoFingersPinchAndTurnInTwoFingerMode) {
    TouchManagerSettings s;
    s.MaxSimultaneousTouch = 2;
    s.overrideDoubleTouchMode = false;
    s.useTwoFingerTouch = true;
    TouchManager& m = Build(s);
    // Both fingers go down before the step, so the manager meets them together in one frame and
    // enters DOUBLE at once.
    w.TouchDown({400, 900}, 0);
    w.TouchDown({500, 900}, 1);
    w.Step();
    EXPECT_EQ(m.CurrentTouchState, TouchState::DOUBLE);
    w.TouchMove({600, 900}, 1); // 100 apart -> 200: a pinch out, no turn
    w.Step();
    w.Step();                    // nobody moves: nothing
    w.TouchMove({400, 1100}, 1); // 200 apart straight up: a quarter turn counter-clockwise
    w.Step();
    w.TouchMove({400, 1050}, 1); // closer: a pinch in
    w.Step();
    // A pinch is the change in distance between the fingers: 200 - 100 = 100, then 150 - 200 =
    // -50. The quarter turn keeps the distance at 200 and adds no pinch, and the last move keeps
    // the angle and adds no turn.
    ASSERT_EQ(pinches.size(), 2u);
    EXPECT_NEAR(pinches[0], 100, 1e-3f);
    EXPECT_NEAR(pinches[1], -50, 1e-3f);
    ASSERT_EQ(turns.size(), 1u);
    // The turn arrives scaled, 90 * 1.5707964 or about 141.37, and is positive for
    // counter-clockwise.
    EXPECT_NEAR(turns[0], 90 * 1.5707964f, 1e-2f);
    EXPECT_TRUE(events.empty()) << "in two-finger mode fingers are not tracked one by one";

    w.TouchUp(1);
    w.Step();
    w.Step();
    EXPECT_EQ(m.CurrentTouchState, TouchState::NONE) << "one finger left ends two-finger mode";
    w.TouchUp(0);
    w.Step();
    EXPECT_EQ(Count("down 0"), 0);
    EXPECT_EQ(Count("up 0"), 0) << "the finger left over was never seen down";
}

TEST_F(TouchManagerTest, WithTheOverrideTwoFingersAreTrackedOneByOneUpToTheLimit) {
    TouchManagerSettings s;
    s.MaxSimultaneousTouch = 2;
    Build(s);
    w.TouchDown({100, 100}, 0);
    w.TouchDown({300, 100}, 1);
    w.TouchDown({500, 100}, 2); // beyond the tracked fingers
    w.Step();
    // Lifting one frame after touching down is well within the tap time, so both tracked fingers
    // end in a tap.
    w.TouchUp(0);
    w.TouchUp(1);
    w.TouchUp(2);
    w.Step();
    EXPECT_EQ(Count("down 0"), 1);
    EXPECT_EQ(Count("down 1"), 1);
    EXPECT_EQ(Count("tap 0"), 1);
    EXPECT_EQ(Count("tap 1"), 1);
    EXPECT_EQ(Count("down 2") + Count("up 2"), 0);
    EXPECT_TRUE(pinches.empty());
}

TEST_F(TouchManagerTest, TheHandlerRunsTheManagerOnlyWhileActiveAndANewerHandlerReplacesTheOlder) {
    Build();
    handler->SetActiveWithDelay(false, 0.5f);
    // The delay is 0.5 s: at 0.4 s the change is still pending, at 0.6 s in all it has happened.
    w.Advance(0.4);
    EXPECT_TRUE(handler->IsInputActive);
    w.Advance(0.2);
    EXPECT_FALSE(handler->IsInputActive);
    Drag({500, 500}, {500, 500}, 0.05);
    EXPECT_TRUE(events.empty());

    handler->SetActiveWithDelay(true, 0.5f);
    handler->SetActive(false); // replaces the pending activation
    // Waits past the 0.5 s of the earlier request, so an activation left pending would show up
    // here.
    w.Advance(1);
    EXPECT_FALSE(handler->IsInputActive);

    // Initialise switches input on again. The events list was still empty before this drag, so the
    // count covers only this tap.
    handler->Initialise();
    Drag({500, 500}, {500, 500}, 0.05);
    EXPECT_EQ(Count("tap 0"), 1);

    // Holds the old object weakly, so it can still be asked about after it is destroyed. `handler`
    // must not be used beyond that point.
    Weak<SceneObject> older(&handler->Owner());
    TouchManager* shared = &TouchInputHandler::TOUCH_MANAGER();
    TouchInputHandler* newer = nullptr;
    {
        // The flag is set while the batch is still open, so it is in place before the step that
        // follows.
        World::CreationBatch batch(w.world());
        newer = w.Create("Newer")->AddComponent<TouchInputHandler>();
        newer->autoEnabledOnStart = true;
    }
    w.Step();
    EXPECT_FALSE(older.Exists());
    EXPECT_EQ(TouchInputHandler::INSTANCE(), newer);
    EXPECT_TRUE(newer->IsInputActive);
    EXPECT_EQ(&TouchInputHandler::TOUCH_MANAGER(), shared) << "the manager is shared for the run";
    events.clear();
    // The listeners added by Build are on the shared manager, so they hear this tap although the
    // newer handler now runs it.
    Drag({500, 500}, {500, 500}, 0.05);
    EXPECT_EQ(Count("tap 0"), 1);
}
