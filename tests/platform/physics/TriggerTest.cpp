/*
 * Checks when trigger callbacks arrive, for which kinds of collider, and what ends a pair. Objects
 * carry a logging component that writes each callback, with the current step number, into one list
 * owned by the fixture. A test places or moves objects, steps the world and compares the filtered
 * list with the expected lines. The step number is a fixture field that the tests keep up to date
 * themselves; stepping the world does not change it.
 */
#include "tests/support/TestWorld.h"

#include "platform/runtime/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Writes "<object> Enter <other> @<step>" for every trigger callback it hears.
class TriggerLog : public Component, public TriggerReceiver {
public:
    // Neither pointer is owned, and Note reads both without a check, so they must be set before
    // the first physics step. Pointing at the counter gives every line the number current at the
    // time of the callback.
    std::vector<std::string>* log = nullptr;
    const int* step = nullptr;
    void OnTriggerEnter(Collider& o) override { Note("Enter", o); }
    void OnTriggerStay(Collider& o) override { Note("Stay", o); }
    void OnTriggerExit(Collider& o) override { Note("Exit", o); }

private:
    void Note(const char* what, Collider& o) {
        log->push_back(Owner().Name() + " " + what + " " + o.Owner().Name() + " @" + std::to_string(*step));
    }
};

// Static here means a collider without a RigidBody, even if the test moves its transform.
enum class Kind { Static, Kinematic, Dynamic };

// Describes one partner of a pair: how it moves, and whether its collider is a trigger.
struct Side {
    Kind kind;
    bool trigger;
};

// One physics step a frame, so frame numbers are step numbers.
class TriggerPairs : public ::testing::Test {
protected:
    TriggerPairs() : w(0.02f) { InstallPhysics(w.world()); }

    SceneObject* Make(const std::string& name, Side side, Vector3 at) {
        SceneObject* o = w.Create(name);
        o->GetTransform().SetPosition(at);
        auto* logger = o->AddComponent<TriggerLog>();
        logger->log = &log;
        logger->step = &step;
        if (side.kind != Kind::Static) {
            auto* body = o->AddComponent<RigidBody>();
            // Without gravity a dynamic sphere keeps to the x axis and passes the target at the
            // computed distances.
            body->useGravity = false;
            body->SetKinematic(side.kind == Kind::Kinematic);
        }
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->radius = 0.5f;
        sphere->isTrigger = side.trigger;
        return o;
    }

    // Moves `mover` 0.3 units along x each step, the way its kind is moved, for `steps` steps.
    void Drive(SceneObject* mover, Kind kind, int steps) {
        // Null for a static mover, which is why body is used only in the other two cases.
        auto* body = mover->GetComponent<RigidBody>();
        // 15 units per second * 0.02 s = 0.3 units a step, the same pace the other two kinds get
        // from explicit positions.
        if (kind == Kind::Dynamic) body->SetVelocity({15, 0, 0});
        // Counts with the fixture's own step, so the loggers see the number of the step being run.
        for (step = 1; step <= steps; ++step) {
            const Vector3 next = Vector3(0.3f * static_cast<float>(step), 0, 0);
            if (kind == Kind::Kinematic) body->MovePosition(next);
            if (kind == Kind::Static) mover->GetTransform().SetPosition(next);
            w.Step();
        }
    }

    // Returns the Enter and Exit lines of one object in the order they came. The name must start
    // the line and be followed by a space, so lines where it is only the partner are left out.
    std::vector<std::string> Phases(const std::string& who) const {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.rfind(who + " ", 0) == 0 && line.find(" Stay ") == std::string::npos)
                out.push_back(line);
        return out;
    }
    // Adds one for each line that begins with the name and Stay, since the comparison yields 0 or
    // 1.
    int Stays(const std::string& who) const {
        int n = 0;
        for (const std::string& line : log)
            n += line.rfind(who + " Stay", 0) == 0;
        return n;
    }

    // Declared before w, so the list and the counter outlive the world whose components point at
    // them.
    std::vector<std::string> log;
    int step = 0;
    TestWorld w;
};

} // namespace

// The mover starts at x = 0 and passes a sphere of the same size at x = 2.05: the volumes overlap from
// x = 1.2 (step 4) to x = 3.0 (step 10) and are apart again at x = 3.3 (step 11).
TEST_F(TriggerPairs, EnterStayAndExitComeOnTheStepsTheOverlapStartsAndEnds) {
    // The table spells out the rule: a pair needs at least one trigger and at least one side with
    // a body. Two static colliders never pair, even when one of them is moved.
    struct Case {
        const char* name;
        Side mover, target;
        bool pairs;
    };
    const Case cases[] = {
        {"dynamic through a static trigger", {Kind::Dynamic, false}, {Kind::Static, true}, true},
        {"kinematic through a static trigger", {Kind::Kinematic, false}, {Kind::Static, true}, true},
        {"dynamic trigger past a static collider", {Kind::Dynamic, true}, {Kind::Static, false}, true},
        {"kinematic trigger past a static collider", {Kind::Kinematic, true}, {Kind::Static, false}, true},
        {"static collider moved through a kinematic trigger",
         {Kind::Static, false},
         {Kind::Kinematic, true},
         true},
        {"kinematic trigger through a kinematic body",
         {Kind::Kinematic, true},
         {Kind::Kinematic, false},
         true},
        {"dynamic trigger through a dynamic trigger", {Kind::Dynamic, true}, {Kind::Dynamic, true}, true},
        {"static collider moved through a static trigger",
         {Kind::Static, false},
         {Kind::Static, true},
         false},
        {"static trigger moved through a static trigger", {Kind::Static, true}, {Kind::Static, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject* mover = Make("mover", c.mover, {0, 0, 0});
        SceneObject* target = Make("target", c.target, {2.05f, 0, 0});
        // Spheres of radius 0.5 overlap while their centres are less than 1 apart: 1.15 at step 3,
        // 0.85 at step 4, 0.95 at step 10 and 1.25 at step 11. Thirteen steps run past the exit,
        // so a late or repeated callback would show.
        Drive(mover, c.mover.kind, 13);
        if (c.pairs) {
            EXPECT_EQ(Phases("mover"),
                      (std::vector<std::string>{"mover Enter target @4", "mover Exit target @11"}));
            EXPECT_EQ(Phases("target"),
                      (std::vector<std::string>{"target Enter mover @4", "target Exit mover @11"}));
            // The entering step gives Enter alone and the leaving step Exit alone, so Stay comes
            // on steps 5 to 10.
            EXPECT_EQ(Stays("mover"), 6);
            EXPECT_EQ(Stays("target"), 6);
        } else {
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(log.empty()) << log.front();
        }
        w->Destroy(mover);
        w->Destroy(target);
        // Runs a step with both objects destroyed before the next pair is made; the clear at the
        // top of the loop drops any line logged here.
        w.Step();
    }
}

TEST_F(TriggerPairs, ABodyAsleepInsideATriggerStaysInside) {
    SceneObject* zone = Make("zone", {Kind::Static, true}, {0, 0, 0});
    zone->GetComponent<SphereCollider>()->radius = 3;
    // A box resting on a ground box: it falls asleep after a while.
    SceneObject* ground = w.Create("ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    SceneObject* crate = w.Create("crate");
    crate->GetTransform().SetPosition({0, 0.5f, 0});
    auto* logger = crate->AddComponent<TriggerLog>();
    logger->log = &log;
    logger->step = &step;
    auto* body = crate->AddComponent<RigidBody>();
    crate->AddComponent<BoxCollider>();
    // Leaves step one higher than the number of steps run. The limit of 200 ends the loop if the
    // crate never sleeps, and the ASSERT then reports it.
    for (step = 1; step <= 200 && !body->IsSleeping(); ++step)
        w.Step();
    ASSERT_TRUE(body->IsSleeping()) << "the crate never fell asleep";
    const int asleepAt = step;
    for (; step < asleepAt + 50; ++step)
        w.Step();
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(Phases("crate"), (std::vector<std::string>{"crate Enter zone @1"}));
    // step - 1 steps have run; the first gave Enter and all the others Stay, including those spent
    // asleep. If sleep came after 100 steps, step would end at 151, with 150 steps run and 149
    // Stays.
    EXPECT_EQ(Stays("crate"), step - 2);

    // Setting a velocity wakes it: it slides out and leaves.
    body->SetVelocity({20, 0, 0});
    for (int i = 0; i < 30; ++i, ++step)
        w.Step();
    EXPECT_FALSE(body->IsSleeping());
    // The crate is 1 wide and the zone's radius is 3, so its trailing side is outside once its
    // centre is past 3.5.
    EXPECT_GT(crate->GetTransform().Position().x, 3.5f);
    ASSERT_EQ(Phases("crate").size(), 2u);
    // Compares only the start of the line, as friction makes the exact exit step hard to predict.
    EXPECT_EQ(Phases("crate")[1].rfind("crate Exit zone", 0), 0u);
}

TEST_F(TriggerPairs, DisablingAColliderEndsItsPairsAndDestroyingOneEndsThemQuietly) {
    Make("zone", {Kind::Static, true}, {0, 0, 0});
    SceneObject* a = Make("a", {Kind::Kinematic, false}, {0.2f, 0, 0});
    SceneObject* b = Make("b", {Kind::Kinematic, false}, {-0.2f, 0, 0});
    step = 1;
    w.Step();
    // Both bodies overlap the zone from the start, and also each other, but neither is a trigger,
    // so they make no pair between them.
    EXPECT_EQ(Phases("zone"), (std::vector<std::string>{"zone Enter a @1", "zone Enter b @1"}));
    step = 2;
    a->GetComponent<SphereCollider>()->SetEnabled(false);
    w->Destroy(b);
    w.Step();
    // Disabling a gives an Exit on both sides, while destroying b adds no line for the zone.
    EXPECT_EQ(Phases("zone"),
              (std::vector<std::string>{"zone Enter a @1", "zone Enter b @1", "zone Exit a @2"}));
    EXPECT_EQ(Phases("a"), (std::vector<std::string>{"a Enter zone @1", "a Exit zone @2"}));
    // Enabled again, the overlap begins again.
    step = 3;
    a->GetComponent<SphereCollider>()->SetEnabled(true);
    w.Step();
    EXPECT_EQ(Phases("a").back(), "a Enter zone @3");
    // Only the pair of a and the zone is left, so the destroyed b no longer counts even though it
    // got no Exit.
    EXPECT_EQ(w->GetSystem<PhysicsWorld>()->TriggerPairCount(), 1u);
}

TEST_F(TriggerPairs, LayersThatDoNotCollideNeitherPairNorTouch) {
    PhysicsWorld& physics = PhysicsWorld::Of(w.world());
    // The name has to be set before SetLayer("Ghost") can find layer 20 by it.
    Layers::SetLayerName(20, "Ghost");
    physics.IgnoreLayerCollision(20, 0);
    Make("zone", {Kind::Static, true}, {0, 0, 0});
    SceneObject* ghost = w.Create("ghost");
    ghost->SetLayer("Ghost");
    ghost->AddComponent<RigidBody>()->SetKinematic(true);
    ghost->AddComponent<SphereCollider>();
    SceneObject* ground = w.Create("ground");
    ground->GetTransform().SetPosition({10, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {4, 1, 4};
    SceneObject* faller = w.Create("faller");
    faller->SetLayer("Ghost");
    faller->GetTransform().SetPosition({10, 1, 0});
    faller->AddComponent<RigidBody>();
    faller->AddComponent<SphereCollider>();
    w.Step(60);
    EXPECT_TRUE(log.empty());
    // The faller starts at y = 1 over ground whose top is at 0. Colliding, it would rest at 0.5;
    // falling freely for 60 steps it drops about 7.2 units.
    EXPECT_LT(faller->GetTransform().Position().y, -2.0f) << "a ghost falls through the ground";

    // Back on the default layer: the zone hears it.
    ghost->SetLayer(0);
    // Step(60) above left the fixture's counter alone, so it is set by hand to the step about to
    // run.
    step = 61;
    w.Step();
    EXPECT_EQ(Phases("zone"), (std::vector<std::string>{"zone Enter ghost @61"}));
    physics.IgnoreLayerCollision(20, 0, false);
}
