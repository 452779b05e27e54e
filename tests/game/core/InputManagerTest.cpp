/*
 * Feeds InputManager scripted finger movements and compares the full sequence of events it raises.
 * A Case lists frames and the expected log; Play runs it in a fresh world, writes each event down
 * as text in the order it arrives and returns the list. Since whole lists are compared, an extra
 * event, a missing one or a changed order fails the case. The first test covers the recognition of
 * gestures, the second which finger owns a press and how a press may end.
 */
#include "tests/support/TestWorld.h"

#include "game/core/InputManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// One frame of a case: what happens to the fingers before the frame runs, and whether the manager
// is switched off or on for it.
struct Frame {
    // Still leaves the touches as they are, so it just lets a frame pass; Cancel drops all touches
    // without a lift.
    enum Op { Down, Move, Up, Still, Cancel } op;
    Vector2 p{};
    int finger = 0;
    // The operation is applied again on each repeat, with one world step after each. The cases use
    // it with Still to let time pass.
    int repeat = 1;
    // The switch stays as it was set until a later frame changes it; Keep does not turn the
    // manager back on.
    enum Switch { Keep, Off, On } manager = Keep;
};

struct Case {
    const char* name;
    // May be null, in which case the manager keeps its default settings.
    std::function<void(InputManager&)> setup;
    std::vector<Frame> frames;
    std::vector<std::string> expected;
};

std::string V(Vector2 v) {
    std::ostringstream s;
    s << '(' << v.x << ',' << v.y << ')';
    return s.str();
}

std::vector<std::string> Play(const Case& c) {
    // Each step is 0.1 s, so a press, two frames and a release make a gesture of 0.3 s.
    TestWorld w(0.1f);
    auto* input = w.Create("InputManager")->AddComponent<InputManager>();
    if (c.setup) c.setup(*input);
    std::vector<std::string> log;
    // Builds a listener that logs the event's name with its vector. The name is copied into the
    // listener and the log is held by reference, so the log must outlive the stepping below.
    auto note = [&log](const char* what) { return [&log, what](Vector2 v) { log.push_back(what + V(v)); }; };
    input->OnInputTapDownEvent.Add(note("tapdown"));
    input->OnInputHoldStartEvent.Add(note("holdstart"));
    input->OnInputHoldMoveEvent.Add(note("holdmove"));
    input->OnInputHoldStopEvent.Add(note("holdstop"));
    input->OnInputSwipeEvent.Add(note("swipe"));
    input->OnInputTapEvent.Add(note("tap"));
    input->OnInputSwipeLeft.Add([&] { log.push_back("left"); });
    input->OnInputSwipeRight.Add([&] { log.push_back("right"); });
    input->OnInputSwipeUp.Add([&] { log.push_back("up"); });
    input->OnInputSwipeDown.Add([&] { log.push_back("down"); });
    for (const Frame& f : c.frames) {
        for (int i = 0; i < f.repeat; ++i) {
            switch (f.op) {
            case Frame::Down:
                w.TouchDown(f.p, f.finger);
                break;
            case Frame::Move:
                w.TouchMove(f.p, f.finger);
                break;
            case Frame::Up:
                w.TouchUp(f.finger);
                break;
            case Frame::Cancel:
                w->GetInput().CancelAll();
                break;
            case Frame::Still:
                break;
            }
            // Applied after the touch operation and before the step, so a finger that lands or
            // lifts on an Off frame does so unseen by the manager.
            if (f.manager != Frame::Keep) input->SetEnabled(f.manager == Frame::On);
            w.Step();
        }
    }
    // Whatever path a case takes, its press must be closed by the end; one left open would swallow
    // the next touch.
    EXPECT_FALSE(input->IsDown());
    return log;
}

// Holds are off by default, so the cases without this setup log no hold events.
void Hold(InputManager& m) {
    m.m_holdEnabled = true;
}

} // namespace

TEST(InputManager, RecognisesTapsSwipesAndHolds) {
    using F = Frame;
    // A hold starts on the frame of the press, moves on each later held frame and stops on the
    // release; a tap may still follow it. In these cases a drag of 80 pixels along an axis names
    // no direction, while 120 and 150 do. In the takeover case finger 1 first counts at (310,300),
    // the frame after finger 0 lifts: it logs a start and a move at once but no tapdown, and its
    // release gives no tap.
    const Case cases[] = {
        {"a 5-pixel release after 0.3 s is a tap at the press position",
         nullptr,
         {{F::Down, {100, 100}}, {F::Move, {103, 104}}, {F::Still}, {F::Up}},
         {"tapdown(100,100)", "tap(100,100)"}},
        {"a 150-pixel drag right in 0.4 s is a swipe right",
         nullptr,
         {{F::Down, {100, 100}}, {F::Move, {250, 100}}, {F::Still, {}, 0, 2}, {F::Up}},
         {"tapdown(100,100)", "swipe(150,0)", "right"}},
        {"and leftwards a swipe left",
         nullptr,
         {{F::Down, {300, 100}}, {F::Move, {150, 100}}, {F::Still, {}, 0, 2}, {F::Up}},
         {"tapdown(300,100)", "swipe(-150,0)", "left"}},
        {"80 right and 70 up is a swipe without a direction",
         nullptr,
         {{F::Down, {100, 100}}, {F::Move, {180, 170}}, {F::Up}},
         {"tapdown(100,100)", "swipe(80,70)"}},
        {"the same drag released after 2.5 s is no swipe",
         nullptr,
         {{F::Down, {100, 100}}, {F::Move, {250, 100}}, {F::Still, {}, 0, 24}, {F::Up}},
         {"tapdown(100,100)"}},
        {"with X swipes off a mostly horizontal drag is judged on its vertical part",
         [](InputManager& m) { m.m_swipeXEnabled = false; },
         {{F::Down, {100, 100}}, {F::Move, {250, 220}}, {F::Up}},
         {"tapdown(100,100)", "swipe(150,120)", "up"}},
        {"a still hold moves by (0, 0) every frame",
         Hold,
         {{F::Down, {100, 100}}, {F::Still, {}, 0, 2}, {F::Up}},
         {"tapdown(100,100)", "holdstart(100,100)", "holdmove(0,0)", "holdmove(0,0)", "holdstop(0,0)",
          "tap(100,100)"}},
        {"a hold from the start",
         [](InputManager& m) {
             // Moves are measured from the press at (100,100), so (160,180) reads (60,80), and the
             // stop repeats that last offset. With the default type the same move would read
             // (30,40), the step since the frame before, and the stop (0,0).
             m.m_holdEnabled = true;
             m.m_holdType = InputManager::HoldType::DeltaFromStart;
             // Turning taps off silences tapdown as well, so the log opens with the hold.
             m.m_tapEnabled = false;
         },
         {{F::Down, {100, 100}}, {F::Move, {130, 140}}, {F::Move, {160, 180}}, {F::Up}},
         {"holdstart(100,100)", "holdmove(30,40)", "holdmove(60,80)", "holdstop(60,80)", "swipe(60,80)"}},
        {"or at the screen position",
         [](InputManager& m) {
             // The move and the stop carry the finger's place on the screen rather than an offset.
             m.m_holdEnabled = true;
             m.m_holdType = InputManager::HoldType::ScreenPosition;
             // With swipes off, the 200-pixel drag ends in nothing after the hold: it is too far
             // for a tap.
             m.m_swipeEnabled = false;
         },
         {{F::Down, {100, 100}}, {F::Move, {300, 100}}, {F::Up}},
         {"tapdown(100,100)", "holdstart(100,100)", "holdmove(300,100)", "holdstop(300,100)"}},
        {"a release without a seen press raises nothing",
         Hold,
         {{F::Down, {100, 100}, 0, 1, F::Off}, {F::Still}, {F::Up, {}, 0, 1, F::On}, {F::Still}},
         {}},
        // The character walks for ever: B takes over as the first touch after A's stop.
        {"a hold frame without a seen press opens one, so its release stops the hold",
         Hold,
         {{F::Down, {100, 100}, 0},
          {F::Down, {300, 300}, 1},
          {F::Up, {}, 0},
          {F::Move, {310, 300}, 1},
          {F::Up, {}, 1}},
         {"tapdown(100,100)", "holdstart(100,100)", "holdmove(0,0)", "holdstop(0,0)", "tap(100,100)",
          "holdstart(310,300)", "holdmove(0,0)", "holdstop(0,0)"}},
        {"a touch that vanishes without an end phase ends its hold where it was last seen",
         Hold,
         {{F::Down, {100, 100}},
          {F::Move, {120, 100}},
          {F::Up, {}, 0, 1, F::Off},
          {F::Still, {}, 0, 1, F::On}},
         {"tapdown(100,100)", "holdstart(100,100)", "holdmove(20,0)", "holdstop(0,0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Play(c), c.expected);
    }
}

TEST(InputManager, APressEndsOnlyWithItsOwnFingerAndOnlyALiftMakesAGesture) {
    using F = Frame;
    // In the keys' case finger 0 is still down when finger 1000 lifts, but it lifts on the very
    // next frame, so it never gets a held frame in which to take over and logs nothing. In the
    // last case the old press has to be closed first: holdstop comes before the new tapdown, and
    // the tap is reported at (300,300), where the finger landed the second time.
    const Case cases[] = {
        // Finger 0 comes first in the touch list: it must not be taken for the pressed finger 1.
        {"a second finger landing and lifting while one is held changes nothing",
         Hold,
         {{F::Down, {100, 100}, 1}, {F::Down, {300, 300}, 0}, {F::Up, {}, 0}, {F::Still}, {F::Up, {}, 1}},
         {"tapdown(100,100)", "holdstart(100,100)", "holdmove(0,0)", "holdmove(0,0)", "holdmove(0,0)",
          "holdstop(0,0)", "tap(100,100)"}},
        {"a finger landing while the keys' finger holds leaves the keys' hold",
         Hold,
         {{F::Down, {-10000, -10000}, 1000},
          {F::Still},
          {F::Down, {200, 200}, 0},
          {F::Still},
          {F::Up, {}, 1000},
          {F::Up, {}, 0}},
         {"tapdown(-10000,-10000)", "holdstart(-10000,-10000)", "holdmove(0,0)", "holdmove(0,0)",
          "holdmove(0,0)", "holdstop(0,0)", "tap(-10000,-10000)"}},
        {"a touch gone unseen while the manager was off stops the hold with no tap",
         Hold,
         {{F::Down, {100, 100}}, {F::Up, {}, 0, 1, F::Off}, {F::Still, {}, 0, 1, F::On}},
         {"tapdown(100,100)", "holdstart(100,100)", "holdstop(0,0)"}},
        {"a cancelled touch stops the hold with no tap",
         Hold,
         {{F::Down, {100, 100}}, {F::Still}, {F::Cancel}, {F::Still}},
         {"tapdown(100,100)", "holdstart(100,100)", "holdmove(0,0)", "holdstop(0,0)"}},
        {"a cancelled touch makes no tap even without holds",
         nullptr,
         {{F::Down, {100, 100}}, {F::Cancel}, {F::Still}},
         {"tapdown(100,100)"}},
        {"a finger landing again after an unseen end makes no tap at the old place",
         Hold,
         {{F::Down, {100, 100}}, {F::Up, {}, 0, 1, F::Off}, {F::Down, {300, 300}, 0, 1, F::On}, {F::Up}},
         {"tapdown(100,100)", "holdstart(100,100)", "holdstop(0,0)", "tapdown(300,300)",
          "holdstart(300,300)", "holdstop(0,0)", "tap(300,300)"}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since the loop runs them all from one line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Play(c), c.expected);
    }
}
