/*
 * Steps small worlds frame by frame and checks which component hooks run, in what order and when.
 * Probes append entries such as "p.Awake" to a HookLog; a test usually clears the log once its
 * setup is done, calls Step, and compares what was added. The log is declared before the world in
 * each test because destroying a world still runs hooks that write to it. Destruction has two
 * halves throughout: the request takes effect for queries at once, while the destroy hooks wait
 * for the end of the frame.
 */
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

using Strings = std::vector<std::string>;

// Only the hooks named, in order.
Strings Only(const HookLog& log, std::initializer_list<std::string> hooks) {
    // An entry matches when it ends in the hook name and the character before that name is a dot.
    // So asking for "Update" skips "p.FixedUpdate", where index 13 - 6 - 1 = 6 holds 'd'. The
    // strict size comparison must come first, or that index would wrap below zero for short
    // entries. The result keeps the order of the log, not the order of the hooks asked for.
    Strings out;
    for (const auto& entry : log)
        for (const auto& h : hooks)
            if (entry.size() > h.size() && entry.compare(entry.size() - h.size(), h.size(), h) == 0 &&
                entry[entry.size() - h.size() - 1] == '.')
                out.push_back(entry);
    return out;
}

} // namespace

// Follows one probe through creation, a normal frame, deactivation and destruction.
TEST(Lifecycle, FullLifeInFrameOrder) {
    HookLog log;
    TestWorld w(0.02f); // one physics step per frame
    SceneObject* o = w.Create("o");
    o->AddComponent<Probe>(&log, "p");
    EXPECT_EQ(log, (Strings{"p.Awake", "p.OnEnable"})) << "creation hooks run inside AddComponent";

    // The log is not cleared before this frame, so the comparison also shows that Awake and
    // OnEnable did not run a second time.
    w.Step();
    EXPECT_EQ(log,
              (Strings{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.FixedUpdate", "p.LateUpdate"}));

    log.clear();
    o->SetActive(false);
    w.Step();
    o->SetActive(true);
    EXPECT_EQ(log, (Strings{"p.OnDisable", "p.OnEnable"}))
        << "no frame hooks while inactive, no second Awake/Start";

    log.clear();
    // The arrow reaches the World held by the TestWorld, while the dot calls the helper itself.
    // The object may still be read through o until the next Step, which carries the destruction
    // out.
    w->Destroy(o);
    EXPECT_FALSE(o->ActiveInHierarchy()) << "a destroyed object is inactive at once";
    EXPECT_TRUE(log.empty()) << "destroy hooks wait for the end of the frame";
    w.Step();
    EXPECT_EQ(log, (Strings{"p.OnDisable", "p.OnDestroy"}));
}

TEST(Lifecycle, ExecutionOrderDecidesCreationHooksInABatchAndFrameHooks) {
    HookLog log;
    TestWorld w;
    {
        // The batch holds creation hooks back until it goes out of scope at the closing brace,
        // then runs them by execution order. The components are added in the reverse of the
        // expected order, so creation order alone could not pass.
        World::CreationBatch batch(w.world());
        w.Create("a")->AddComponent<Probe>(&log, "plain");
        w.Create("b")->AddComponent<OrderedProbe<ExecutionOrder::Singleton>>(&log, "single");
        w.Create("c")->AddComponent<OrderedProbe<ExecutionOrder::AutoInitializeSingleton>>(&log, "auto");
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(Only(log, {"Awake"}), (Strings{"auto.Awake", "single.Awake", "plain.Awake"}));
    log.clear();
    w.Step();
    EXPECT_EQ(Only(log, {"Update"}), (Strings{"auto.Update", "single.Update", "plain.Update"}));
}

TEST(Lifecycle, EqualOrderFollowsCreationOrder) {
    HookLog log;
    TestWorld w;
    // Three probes of one type share one execution order, which leaves creation order to break the
    // tie.
    for (const char* n : {"x", "y", "z"})
        w.Create(n)->AddComponent<Probe>(&log, n);
    log.clear();
    w.Step();
    EXPECT_EQ(Only(log, {"Update"}), (Strings{"x.Update", "y.Update", "z.Update"}));
}

TEST(Lifecycle, ActivationRunsDownTheHierarchyAndRespectsInactiveChildren) {
    HookLog log;
    TestWorld w;
    SceneObject* parent = w.Create("parent");
    SceneObject* child = w.Create("child", parent);
    SceneObject* sleeping = w.Create("sleeping", parent);
    // Must happen before the probe is added below, since AddComponent on an active object runs
    // Awake immediately.
    sleeping->SetActive(false);
    parent->AddComponent<Probe>(&log, "parent");
    child->AddComponent<Probe>(&log, "child");
    sleeping->AddComponent<Probe>(&log, "sleeping");
    EXPECT_EQ(log, (Strings{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}))
        << "a component on an inactive object waits for its Awake";

    log.clear();
    parent->SetActive(false);
    EXPECT_EQ(log, (Strings{"parent.OnDisable", "child.OnDisable"}));
    log.clear();
    sleeping->SetActive(true); // still under an inactive parent
    EXPECT_TRUE(log.empty());
    // The first two have already woken and get just OnEnable. The third becomes active in the
    // hierarchy for the first time, so its postponed Awake runs now, ahead of its OnEnable.
    parent->SetActive(true);
    EXPECT_EQ(log, (Strings{"parent.OnEnable", "child.OnEnable", "sleeping.Awake", "sleeping.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentGetsNoFrameHooksButKeepsItsObject) {
    HookLog log;
    TestWorld w;
    auto* p = w.Create("o")->AddComponent<Probe>(&log, "p");
    // Disabled after Awake but before its first frame, so Start is still owed. Two frames pass
    // without it, and it runs in the first frame after the component is enabled again.
    p->SetEnabled(false);
    log.clear();
    w.Step(2);
    EXPECT_TRUE(log.empty());
    p->SetEnabled(true);
    w.Step();
    EXPECT_EQ(Only(log, {"OnEnable", "Start", "Update"}), (Strings{"p.OnEnable", "p.Start", "p.Update"}));
}

TEST(Lifecycle, DestroyDuringAHookIsDeferredAndOthersStillRun) {
    HookLog log;
    TestWorld w;
    SceneObject* victim = w.Create("victim");
    victim->AddComponent<Probe>(&log, "victim")->logFrames = false;
    // Order -1 puts the killer ahead of the victim although it was created later, so the request
    // comes before the victim's turn to update. Turning logFrames off silences the log for frame
    // hooks, but onHook is still called for Update, which the test depends on.
    auto* killer = w.Create("killer")->AddComponent<OrderedProbe<-1>>(&log, "killer");
    killer->logFrames = false;
    // The raw pointer dangles once Step has removed the object, so survival is checked through the
    // weak handle.
    Weak<SceneObject> handle(victim);
    killer->onHook = [&](const std::string& hook) {
        if (hook == "Update") w->Destroy(victim);
    };
    log.clear();
    w.Step();
    EXPECT_FALSE(handle.Exists());
    EXPECT_EQ(Only(log, {"Start", "OnDisable", "OnDestroy"}),
              (Strings{"killer.Start", "victim.Start", "victim.OnDisable", "victim.OnDestroy"}));
}

TEST(Lifecycle, DestroyFromADestroyHookIsCarriedOutInTheSameFlush) {
    HookLog log;
    TestWorld w;
    SceneObject* first = w.Create("first");
    SceneObject* second = w.Create("second");
    SceneObject* child = w.Create("child", first);
    // The probe is kept by its object and calls this lambda during Step, so the locals it captures
    // by reference must still be alive then.
    first->AddComponent<Probe>(&log, "first")->onHook = [&](const std::string& hook) {
        if (hook == "OnDestroy") {
            w->Destroy(second);
            w->Destroy(child); // already going with its parent
        }
    };
    second->AddComponent<Probe>(&log, "second");
    child->AddComponent<Probe>(&log, "child");
    w->Destroy(first);
    // Clearing after the request loses nothing, because the destroy hooks have not run yet.
    log.clear();
    w.Step();
    // The tree of the first object finishes before the newly requested one is handled, and the
    // child appears once although it was destroyed both directly and with its parent.
    EXPECT_EQ(Only(log, {"OnDestroy"}), (Strings{"first.OnDestroy", "child.OnDestroy", "second.OnDestroy"}));
    EXPECT_TRUE(w.scene().GetRootObjects().empty());
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    HookLog log;
    TestWorld w;
    SceneObject* o = w.Create("o");
    auto* p = o->AddComponent<Probe>(&log, "p");
    Weak<Probe> handle(p);
    w->Destroy(p);
    // Lookups stop finding the component as soon as its destruction is requested, before the frame
    // ends.
    EXPECT_FALSE(handle.Exists());
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    w.Step();
    EXPECT_TRUE(Weak<SceneObject>(o).Exists());
    EXPECT_TRUE(o->Components().empty());
}

TEST(Lifecycle, PhysicsStepsFollowAccumulatedGameTime) {
    HookLog log;
    TestWorld w(0.05f); // 2.5 physics steps per frame
    w.Create("o")->AddComponent<Probe>(&log, "p");
    // Two frames make 0.1 seconds, which is five steps of 0.02. The half step left over from the
    // first frame has to carry into the second, or the count would be 4.
    w.Step(2);
    EXPECT_EQ(Only(log, {"FixedUpdate"}).size(), 5u);
    log.clear();
    // With a time scale of zero, frames go on but game time stands still, so no physics step falls
    // due.
    w->GetClock().SetTimeScale(0);
    w.Step(3);
    EXPECT_TRUE(Only(log, {"FixedUpdate"}).empty());
}

TEST(Lifecycle, LongFramesGetEveryPhysicsStepTheirTimeAsksFor) {
    HookLog log;
    TestWorld w(0.25f); // 12.5 steps per frame, more than the backlog cap
    w.Create("o")->AddComponent<Probe>(&log, "p");
    // Dropping the half step at the end of each frame would give 48 instead of 50.
    w.Step(4);
    EXPECT_EQ(Only(log, {"FixedUpdate"}).size(), 50u) << "one second of game time is fifty steps";
}

TEST(Lifecycle, QuitReachesEveryComponentOnceBeforeDestroyHooks) {
    HookLog log;
    {
        TestWorld w;
        w.Create("o")->AddComponent<Probe>(&log, "p");
        log.clear();
        // The second call must add nothing to the log. The destroy hooks come from the world's
        // destructor at the closing brace, which is why the log lives outside this scope.
        w->Quit();
        w->Quit();
    }
    EXPECT_EQ(log, (Strings{"p.OnApplicationQuit", "p.OnDisable", "p.OnDestroy"}));
}

TEST(Lifecycle, TemplatesSpawnWholeTreesWithCreationHooksInOrder) {
    HookLog log;
    TestWorld w;
    // The builder runs once for each copy and fills in the root it is handed. It captures the log
    // by reference, so the log must outlive the template's use.
    CodeTemplate t("Crate", [&](SceneObject& root) {
        root.AddComponent<Probe>(&log, "root");
        SceneObject* lid = root.GetWorld().CreateObject("Lid", &root);
        lid->AddComponent<OrderedProbe<ExecutionOrder::Singleton>>(&log, "lid");
    });
    SceneObject* parent = w.Create("parent");
    SceneObject* copy = w->Instantiate(t, Vector3(1, 2, 3), IdentityRotation(), parent);
    // The root's probe is added first, yet the lid wakes first: creation hooks wait until the
    // whole tree is built and then follow execution order.
    EXPECT_EQ(Only(log, {"Awake"}), (Strings{"lid.Awake", "root.Awake"}));
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_NE(copy->FindChild("Lid"), nullptr);
    SceneObject* second = w->Instantiate(t, Vector3(0), IdentityRotation());
    EXPECT_NE(second, copy);
    // Two copies with two probes each; the search for Probe also counts the ordered kind on the
    // lid.
    EXPECT_EQ(w->FindAll<Probe>().size(), 4u);
}
