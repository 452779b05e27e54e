/*
 * Checks how a state machine component takes in the states on its object, switches between them
 * and passes world ticks to the current one. LoggedState writes its hooks into the fixture's log,
 * so the tests can compare the exact order of calls. Build puts the states on the object first and
 * the machine last, inside one creation batch; the tests then switch, step the world and read the
 * log, clearing it to drop the set-up calls. A last test does without the fixture and checks the
 * updater singleton that relays the frame phases.
 */
#include "tests/support/TestWorld.h"

#include "toolkit/core/statemachines/StateMachineComponent.h"
#include "toolkit/core/statemachines/StateMachineUpdater.h"
#include "toolkit/core/statemachines/ToolkitStateMachinesTypes.h"

#include "platform/reflection/Reflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools;

namespace {

class Door;

// Logs every state hook as "<tag>.<hook>".
class LoggedState : public State<Door> {
public:
    // Set by Add after the component exists; while it is null, Note drops the hook without an
    // error.
    std::vector<std::string>* log = nullptr;
    std::string tag;

    // Passes the machine on to the base, because the tests later read it back through Context. The
    // other hooks skip their base versions, so the machine must not depend on those.
    void InitializeState(Door* machine) override {
        State<Door>::InitializeState(machine);
        Note("Initialize");
    }
    void StartState() override { Note("Start"); }
    void UpdateState() override { Note("Update"); }
    void PhysicsUpdateState() override { Note("PhysicsUpdate"); }
    void PostUpdateState() override { Note("PostUpdate"); }
    void EndState() override { Note("End"); }

private:
    void Note(const std::string& hook) {
        if (log) log->push_back(tag + "." + hook);
    }
};
class Opened : public LoggedState {};
class Closed : public LoggedState {};
class Locked : public Closed {}; // derived from Closed: not a Closed for GetState
class Door : public StateMachineComponent<Door> {};

class StateMachineTest : public ::testing::Test {
protected:
    // A door object holding, in order, the given states, then the machine.
    template <typename... S> void Build() {
        SceneObject* o = w.Create("Door");
        // Held until Build returns, so the states initialise only once log, tag and the door are
        // all in place. If they initialised inside AddComponent, Add would not have set the log
        // yet and the Initialize hooks would go unrecorded.
        World::CreationBatch batch(w.world());
        (Add<S>(o), ...);
        door = o->AddComponent<Door>();
    }
    template <typename S> void Add(SceneObject* o) {
        auto* s = o->AddComponent<S>();
        s->log = &log;
        // Taken before the push, so the number in the tag equals the index in states: the first
        // state is s0 and sits at states[0].
        s->tag = "s" + std::to_string(states.size());
        states.push_back(s);
    }

    TestWorld w;
    Door* door = nullptr;
    std::vector<LoggedState*> states;
    std::vector<std::string> log;
};

} // namespace

TEST_F(StateMachineTest, CreationAddsTheObjectsStatesInOrderWithoutMakingOneCurrent) {
    Build<Opened, Closed>();
    EXPECT_EQ(log, (std::vector<std::string>{"s0.Initialize", "s1.Initialize"}));
    ASSERT_EQ(door->States().size(), 2u);
    EXPECT_EQ(door->States()[0], states[0]);
    EXPECT_EQ(states[1]->Context(), door);
    EXPECT_EQ(door->State(), nullptr);
    log.clear();
    w.Step();
    EXPECT_TRUE(log.empty()) << "no current state, no ticks";
}

TEST_F(StateMachineTest, SwitchingEndsTheLeavingStateThenStartsTheEnteringOne) {
    Build<Opened, Closed>();
    door->SwitchToState<Opened>();
    log.clear();
    door->SwitchToState(states[1]);
    EXPECT_EQ(log, (std::vector<std::string>{"s0.End", "s1.Start"}));
    EXPECT_FALSE(states[0]->Activate());
    EXPECT_TRUE(states[1]->Activate()) << "kept by the machine though the override skips the base";
    EXPECT_EQ(door->State(), states[1]);

    log.clear();
    door->SwitchToState(states[1]);
    states[1]->EnableState();
    EXPECT_TRUE(log.empty()) << "switching to the current state calls neither hook";
}

TEST_F(StateMachineTest, TicksReachTheCurrentStateOnly) {
    Build<Opened, Closed>();
    states[0]->EnableState();
    log.clear();
    w.world().Step(0.02f); // one frame holding exactly one physics step
    EXPECT_EQ(log, (std::vector<std::string>{"s0.Update", "s0.PhysicsUpdate", "s0.PostUpdate"}));
}

TEST_F(StateMachineTest, DisableStateLeavesTheMachineWithoutAState) {
    Build<Opened, Closed>();
    states[0]->EnableState();
    log.clear();
    states[0]->DisableState();
    EXPECT_EQ(log, (std::vector<std::string>{"s0.End"}));
    EXPECT_EQ(door->State(), nullptr);
    EXPECT_FALSE(states[0]->Activate());
    log.clear();
    w.Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(StateMachineTest, GetStateMatchesTheExactTypeAndTheFirstAdded) {
    Build<Locked, Closed, Closed>();
    EXPECT_EQ(door->GetState<Closed>(), states[1])
        << "a Locked is not found as a Closed; the first Closed wins";
    EXPECT_EQ(door->GetState<Locked>(), states[0]);
    EXPECT_EQ(door->GetState<Opened>(), nullptr);

    door->SwitchToState<Closed>();
    log.clear();
    // Build added no Opened here, so the lookup fails and the current state must neither end nor
    // be replaced.
    door->SwitchToState<Opened>();
    EXPECT_TRUE(log.empty()) << "no state of that type: nothing changes";
    EXPECT_EQ(door->State(), states[1]);
}

TEST_F(StateMachineTest, ARemovedCurrentStateStaysCurrentAndADestroyedOneIsNoLongerTicked) {
    Build<Opened, Closed>();
    states[0]->EnableState();
    // Only the list shrinks; the current state is kept apart from it and is cleared here by
    // destroying the component.
    door->RemoveState(states[0]);
    EXPECT_EQ(door->States().size(), 1u);
    EXPECT_EQ(door->State(), states[0]);

    w->Destroy(states[0]);
    log.clear();
    w.Step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(door->State(), nullptr);
}

TEST(StateMachineUpdaterTest, TheStartUpScanMakesOneThatRelaysEachPhase) {
    // The scan can only make singletons whose types are registered, so this has to come before
    // OnBeforeSceneLoad.
    RegisterToolkitStateMachinesTypes(Registry::Get());
    TestWorld w;
    SingletonAutoInitializeBase::OnBeforeSceneLoad(w.world());
    StateMachineUpdater* updater = StateMachineUpdater::Instance();
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(updater->Owner().Name(), "VorplexTools.StateMachineUpdater");

    std::vector<std::string> log;
    updater->OnUpdate.Add([&] { log.push_back("Update"); });
    updater->OnPhysicsUpdate.Add([&] { log.push_back("PhysicsUpdate"); });
    updater->OnPostUpdate.Add([&] { log.push_back("PostUpdate"); });
    // A step of 0.02 s held one physics step in the test above, so 0.04 s holds two, and both run
    // between the single Update and PostUpdate.
    w.world().Step(0.04f); // two physics steps
    EXPECT_EQ(log, (std::vector<std::string>{"Update", "PhysicsUpdate", "PhysicsUpdate", "PostUpdate"}));
}
