/*
 * Checks coroutines started through a component: when their steps run, how the different waits are
 * measured and what ends them. Starting one runs its first step inside the call, and later steps
 * run as the test steps the world. The helper coroutines write through raw pointers into the
 * test's local variables, so a test can follow their progress and see their locals destroyed.
 */
#include "tests/support/TestWorld.h"

#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

struct Host : Component {};

// Counts live instances, so a test can see a stopped routine's locals destroyed.
struct Guard {
    int* live;
    explicit Guard(int* l) : live(l) { ++*live; }
    ~Guard() { --*live; }
};

Routine Steps(std::vector<std::string>* log, double wait) {
    log->push_back("first");
    co_await WaitForSeconds(wait);
    log->push_back("second");
    co_await NextFrame{};
    log->push_back("third");
}

Routine Forever(int* live, int* ticks) {
    // The loop has no end, so a test must get the routine stopped while live still exists:
    // destroying the suspended routine runs Guard's destructor, which writes through that pointer.
    Guard g(live);
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

} // namespace

TEST(Routines, FirstStepRunsInsideStartThenWaitsOnGameTime) {
    TestWorld w(0.1f);
    auto* host = w.Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    RoutineHandle r = host->StartRoutine(Steps(&log, 0.25));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    // The wait is 0.25 s, so 0.2 s is too early and the third frame, at 0.3 s, is the first to
    // pass it.
    w.Step(2); // 0.2 s
    EXPECT_EQ(log.size(), 1u);
    w.Step(); // 0.3 s
    EXPECT_EQ(log.back(), "second");
    EXPECT_TRUE(w->Routines().IsRunning(r));
    // The step that logs "third" also runs off the end of the coroutine, so it stops counting as
    // running in that same frame.
    w.Step();
    EXPECT_EQ(log.back(), "third");
    EXPECT_FALSE(w->Routines().IsRunning(r));
}

TEST(Routines, ZeroWaitResumesOnALaterFrame) {
    TestWorld w;
    auto* host = w.Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    // A wait of zero still suspends, so "second" is not logged inside StartRoutine.
    host->StartRoutine(Steps(&log, 0.0));
    EXPECT_EQ(log.size(), 1u);
    w.Step();
    EXPECT_EQ(log.back(), "second");
}

TEST(Routines, GameWaitsStopWithTimeScaleZeroButUnscaledWaitsGoOn) {
    TestWorld w(0.1f);
    auto* host = w.Create("h")->AddComponent<Host>();
    int game = 0, unscaled = 0;
    // The pointer is passed as a parameter, not captured. Parameters are copied into the
    // coroutine, while captures stay in the lambda object, which is destroyed at the end of this
    // statement, before the routine resumes.
    host->StartRoutine([](int* n) -> Routine {
        co_await WaitForSeconds(0.5);
        ++*n;
    }(&game));
    host->StartRoutine([](int* n) -> Routine {
        co_await WaitForUnscaledSeconds(0.5);
        ++*n;
    }(&unscaled));
    w->GetClock().SetTimeScale(0);
    // Ten frames give 1 s of unscaled time, past the 0.5 s wait, while game time gains nothing.
    w.Step(10);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(unscaled, 1);
    w->GetClock().SetTimeScale(1);
    // The game wait still needs its full 0.5 s; six frames give 0.6 s, one frame more than needed,
    // so rounding cannot decide the result.
    w.Step(6);
    EXPECT_EQ(game, 1);
}

TEST(Routines, WaitUntilChecksOnLaterFramesAndChildRoutinesAreAwaited) {
    TestWorld w;
    auto* host = w.Create("h")->AddComponent<Host>();
    bool go = false;
    std::vector<std::string> log;
    host->StartRoutine([](bool* flag, std::vector<std::string>* l) -> Routine {
        co_await WaitUntil([flag] { return *flag; });
        l->push_back("released");
        co_await Steps(l, 0.0);
        l->push_back("after child");
    }(&go, &log));
    w.Step(3);
    EXPECT_TRUE(log.empty());
    go = true;
    w.Step();
    // One frame both releases the parent and runs the child's first step, because awaiting a child
    // starts it at once.
    EXPECT_EQ(log, (std::vector<std::string>{"released", "first"}));
    // These frames cover the child's zero wait, its NextFrame and the parent's return from the
    // await.
    w.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"released", "first", "second", "third", "after child"}));
}

TEST(Routines, StopWhileSuspendedRunsDestructors) {
    TestWorld w;
    auto* host = w.Create("h")->AddComponent<Host>();
    int live = 0, ticks = 0;
    RoutineHandle r = host->StartRoutine(Forever(&live, &ticks));
    w.Step(3);
    EXPECT_EQ(live, 1);
    // One tick comes from the step inside StartRoutine and three from the frames.
    EXPECT_EQ(ticks, 4);
    host->StopRoutine(r);
    // Guard is already gone without another frame: stopping a suspended routine destroys it
    // immediately.
    EXPECT_EQ(live, 0);
    w.Step(2);
    EXPECT_EQ(ticks, 4);
}

TEST(Routines, StopAllAndOwnerDestructionAndDeactivationEndThem) {
    TestWorld w;
    int live = 0, ticks = 0;
    auto* a = w.Create("a")->AddComponent<Host>();
    auto* b = w.Create("b")->AddComponent<Host>();
    auto* c = w.Create("c")->AddComponent<Host>();
    a->StartRoutine(Forever(&live, &ticks));
    a->StartRoutine(Forever(&live, &ticks));
    b->StartRoutine(Forever(&live, &ticks));
    c->StartRoutine(Forever(&live, &ticks));
    EXPECT_EQ(live, 4);
    a->StopAllRoutines();
    EXPECT_EQ(live, 2);
    w->Destroy(&b->Owner());
    // Destroying the owner ends its routine during the call, without waiting for the end of the
    // frame. The count goes from 4 to 2, 1 and 0 as the three ways of ending are used.
    EXPECT_EQ(live, 1);
    c->Owner().SetActive(false);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(w->Routines().Count(), 0u);
}

TEST(Routines, ARoutineCanStopItselfAndInactiveOwnersCannotStartOne) {
    TestWorld w;
    auto* host = w.Create("h")->AddComponent<Host>();
    int after = 0;
    host->StartRoutine([](Host* h, int* n) -> Routine {
        co_await NextFrame{};
        h->StopAllRoutines();
        co_await NextFrame{}; // the stop takes effect once this step returns
        ++*n;
    }(host, &after));
    w.Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(w->Routines().Count(), 0u);

    host->Owner().SetActive(false);
    std::vector<std::string> log;
    // The returned handle tests false, and the empty log shows that not even the first step ran.
    EXPECT_FALSE(host->StartRoutine(Steps(&log, 0)));
    EXPECT_TRUE(log.empty());
}

TEST(Routines, AChildAwaitedAfterItsOwnerStopsItDoesNotOutliveTheOwner) {
    // A routine that destroys (or deactivates) its own owner and then awaits a child: the child
    // would belong to an owner that is gone by the next frame.
    for (const bool destroy : {true, false}) {
        TestWorld w;
        auto* host = w.Create("h")->AddComponent<Host>();
        int live = 0, ticks = 0;
        int after = 0;
        host->StartRoutine([](Host* h, bool kill, int* l, int* t, int* n) -> Routine {
            co_await NextFrame{};
            if (kill)
                Destroy(&h->Owner());
            else
                h->Owner().SetActive(false);
            co_await Forever(l, t);
            ++*n;
        }(host, destroy, &live, &ticks, &after));
        w.Step(3);
        EXPECT_EQ(live, 0) << (destroy ? "destroyed" : "deactivated");
        // Forever counts a tick before its first wait, so zero means that the child's body was
        // never entered.
        EXPECT_EQ(ticks, 0);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(w->Routines().Count(), 0u);
    }
}
