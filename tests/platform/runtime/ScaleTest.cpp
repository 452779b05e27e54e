// The runtime's bookkeeping for large scenes: hook lists decided per type, lists and containers
// with holes closed at the end of the frame, and the Start pass over components made ready during it.
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include "platform/runtime/ComponentPool.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;

namespace {

struct Plain : Component {};
struct Updates : Component {
    void Update() override {}
};
struct HidesItsLateUpdate : Component {
private:
    void LateUpdate() override {}
};
struct InheritsUpdate : Updates {};
struct Counter : Component {
    int* updates = nullptr;
    void Update() override { ++*updates; }
};

} // namespace

TEST(Scale, HookListsFollowWhatTheTypeOverrides) {
    static_assert(HooksOf<Plain>() == 0);
    static_assert(HooksOf<Updates>() == Hooks::Update);
    static_assert(HooksOf<InheritsUpdate>() == Hooks::Update, "an override in a base counts");
    static_assert(HooksOf<HidesItsLateUpdate>() == Hooks::LateUpdate, "a private override counts");
    static_assert(HooksOf<Probe>() == Hooks::All);

    // A component added through the untyped path with an empty mask gets no every-frame hooks.
    TestWorld w;
    int counted = 0, skipped = 0;
    auto counter = std::make_unique<Counter>();
    counter->updates = &skipped;
    w.Create("untyped")->AddComponent(std::move(counter), typeid(Counter), 0, 0);
    w.Create("typed")->AddComponent<Counter>()->updates = &counted;
    w.Step(3);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(skipped, 0);
}

TEST(Scale, DestroyingManyKeepsTheOthersInOrderAndFindable) {
    HookLog log;
    TestWorld w;
    std::vector<SceneObject*> roots;
    SceneObject* parent = w.Create("parent");
    for (int i = 0; i < 10; ++i) {
        roots.push_back(w.Create("r" + std::to_string(i)));
        roots.back()->AddComponent<Probe>(&log, "r" + std::to_string(i))->logFrames = false;
        w.Create("c" + std::to_string(i), parent)->AddComponent<Updates>();
    }
    w.Step();
    log.clear();
    // Every other root, and the children of the parent from the back, in one frame.
    for (int i = 0; i < 10; i += 2)
        w->Destroy(roots[static_cast<std::size_t>(i)]);
    for (int i = 9; i >= 5; --i)
        w->Destroy(parent->Children()[static_cast<std::size_t>(i)].get());
    w.Step();

    EXPECT_EQ(log, (std::vector<std::string>{"r0.OnDisable", "r0.OnDestroy", "r2.OnDisable", "r2.OnDestroy",
                                             "r4.OnDisable", "r4.OnDestroy", "r6.OnDisable", "r6.OnDestroy",
                                             "r8.OnDisable", "r8.OnDestroy"}));
    std::vector<std::string> names;
    for (SceneObject* r : w.scene().GetRootObjects())
        names.push_back(r->Name() + "@" + std::to_string(r->GetTransform().GetSiblingIndex()));
    EXPECT_EQ(names, (std::vector<std::string>{"parent@0", "r1@1", "r3@2", "r5@3", "r7@4", "r9@5"}));
    ASSERT_EQ(parent->Children().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(parent->Children()[i]->Name(), "c" + std::to_string(i));
        EXPECT_EQ(parent->Children()[i]->GetTransform().GetSiblingIndex(), static_cast<int>(i));
    }
    EXPECT_EQ(w->FindAll<Probe>().size(), 5u);
    EXPECT_EQ(w->FindAll<Updates>().size(), 5u);
    EXPECT_EQ(w->LiveComponentCount(), 10u);

    // The lists stay usable after their holes are closed: new ones join, the rest still run.
    w.Create("late")->AddComponent<Probe>(&log, "late");
    w.Step();
    EXPECT_EQ(w->FindAll<Probe>().back()->Owner().Name(), "late");
    EXPECT_EQ(w.scene().Find("parent/c4")->GetTransform().GetSiblingIndex(), 4);
}

TEST(Scale, AStartMakesReadyThoseLaterInOrderStartThisFrameAndEarlierOnesNext) {
    HookLog log;
    TestWorld w;
    // Creation order: early, trigger, later. early and later start disabled.
    auto* early = w.Create("early")->AddComponent<Probe>(&log, "early");
    auto* trigger = w.Create("trigger")->AddComponent<Probe>(&log, "trigger");
    auto* later = w.Create("later")->AddComponent<Probe>(&log, "later");
    early->SetEnabled(false);
    later->SetEnabled(false);
    for (Probe* p : {early, trigger, later})
        p->logFrames = false;
    trigger->onHook = [&](const std::string& hook) {
        if (hook != "Start") return;
        early->SetEnabled(true);
        later->SetEnabled(true);
    };
    log.clear();
    w.Step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"trigger.Start", "early.OnEnable", "later.OnEnable", "later.Start"}));
    log.clear();
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"early.Start"}));
}

TEST(Scale, ActivityFollowsReparentingAndActivationWithoutWalkingAncestors) {
    TestWorld w;
    SceneObject* off = w.Create("off");
    SceneObject* on = w.Create("on");
    SceneObject* child = w.Create("child", on);
    SceneObject* grandchild = w.Create("grandchild", child);
    off->SetActive(false);
    EXPECT_TRUE(grandchild->ActiveInHierarchy());
    child->SetParent(off);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    off->SetActive(true);
    EXPECT_TRUE(grandchild->ActiveInHierarchy());
    child->SetActive(false);
    child->SetParent(on);
    EXPECT_FALSE(grandchild->ActiveInHierarchy()) << "its own inactive parent still hides it";
    child->SetActive(true);
    EXPECT_TRUE(grandchild->ActiveInHierarchy());
}

TEST(Scale, AComponentDestroyedAndAddedAgainInOneFrameIsANewOneThatLivesOn) {
    HookLog log;
    TestWorld w(0.02f); // one physics step a frame
    SceneObject* a = w.Create("a");
    SceneObject* b = w.Create("b");
    SceneObject* c = w.Create("c");
    a->AddComponent<Probe>(&log, "a")->logFrames = false;
    auto* first = b->AddComponent<Probe>(&log, "b1");
    first->logFrames = false;
    auto* kept = c->AddComponent<Probe>(&log, "c");
    kept->logFrames = false;
    w.Step();
    log.clear();

    // One frame: b's probe goes and a new one takes its place; a third comes and goes at once; and
    // an earlier object goes too, so the lists close holes on both sides of the new entries.
    w->Destroy(first);
    auto* second = b->AddComponent<Probe>(&log, "b2");
    auto* third = b->AddComponent<Probe>(&log, "b3");
    third->logFrames = false;
    w->Destroy(third);
    w->Destroy(a);
    EXPECT_EQ(b->GetComponent<Probe>(), second);
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b2.Awake", "b2.OnEnable", "b3.Awake", "b3.OnEnable", "b2.Start",
                                             "b2.Update", "b2.FixedUpdate", "b2.LateUpdate", "b1.OnDisable",
                                             "b1.OnDestroy", "b3.OnDisable", "b3.OnDestroy", "a.OnDisable",
                                             "a.OnDestroy"}));
    ASSERT_EQ(b->Components().size(), 1u);
    EXPECT_EQ(b->Components().front().get(), second);
    EXPECT_EQ(w->FindAll<Probe>(), (std::vector<Probe*>{kept, second}));
    EXPECT_EQ(w->LiveComponentCount(), 2u);

    log.clear();
    second->logFrames = false;
    w->Destroy(second);
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b2.OnDisable", "b2.OnDestroy"}));
    EXPECT_EQ(w->FindAll<Probe>(), (std::vector<Probe*>{kept}));
}

TEST(Scale, AFewDestroyedAmongManyEachFrameKeepTheListsRight) {
    // One destroyed and one added a frame, from the front and from the middle: holes stay open for a
    // few frames, then close, and every list must still find, run and remove the right ones.
    TestWorld w;
    int updates = 0;
    std::vector<Counter*> live;
    auto add = [&] {
        live.push_back(w.Create("o")->AddComponent<Counter>());
        live.back()->updates = &updates;
    };
    for (int i = 0; i < 12; ++i)
        add();
    w.Step();
    for (int frame = 0; frame < 10; ++frame) {
        const std::size_t at = frame % 2 == 0 ? 0 : live.size() / 2;
        w->Destroy(&live[at]->Owner());
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        add();
        updates = 0;
        w.Step();
        EXPECT_EQ(updates, static_cast<int>(live.size())) << "frame " << frame;
        EXPECT_EQ(w->FindAll<Counter>(), live) << "frame " << frame;
        EXPECT_EQ(w->FindFirst<Counter>(), live.front());
        EXPECT_EQ(w->LiveComponentCount(), live.size());
        EXPECT_EQ(w.scene().RootCount(), live.size());
    }
}

namespace {
// A size no other component in the tests has, so that its pool holds only these. The payload fills
// it exactly on 64- and 32-bit targets alike: no padding is left for the layout to differ by.
constexpr std::size_t kPackedSize = 1904;
struct Packed : Component {
    std::vector<int>* order = nullptr;
    int id = 0;
    char payload[kPackedSize - sizeof(Component) - sizeof(void*) - sizeof(int)] = {};
    void Update() override { order->push_back(id); }
};
static_assert(sizeof(Packed) == kPackedSize);
} // namespace

TEST(Scale, ComponentsOfATypeLiePackedInCreationOrderAndANewOneTakesAHole) {
    TestWorld w;
    std::vector<int> order;
    std::vector<Packed*> made;
    for (int i = 0; i < 40; ++i) {
        auto* p = w.Create("P" + std::to_string(i))->AddComponent<Packed>();
        p->order = &order;
        p->id = i;
        made.push_back(p);
    }
    // Blocks of a pool grow 8, 16, 32...: inside one, each component follows the one made before it.
    int adjacent = 0;
    for (std::size_t i = 1; i < made.size(); ++i)
        if (reinterpret_cast<char*>(made[i]) - reinterpret_cast<char*>(made[i - 1]) ==
            static_cast<std::ptrdiff_t>(kPackedSize))
            ++adjacent;
    EXPECT_GE(adjacent, 36) << "at most one step between blocks per growth";
    EXPECT_EQ(ComponentPool::HolesFor(sizeof(Packed)), 0u);

    Packed* hole = made[17];
    w->Destroy(hole);
    w.Step();
    EXPECT_EQ(ComponentPool::HolesFor(sizeof(Packed)), 1u);
    auto* late = w.Create("Late")->AddComponent<Packed>();
    late->order = &order;
    late->id = 99;
    EXPECT_EQ(static_cast<void*>(late), static_cast<void*>(hole)) << "the hole is reused";
    EXPECT_EQ(ComponentPool::HolesFor(sizeof(Packed)), 0u);

    // The walk keeps creation order, not memory order: the newest updates last.
    order.clear();
    w.Step();
    ASSERT_EQ(order.size(), 40u);
    EXPECT_EQ(order[16], 16);
    EXPECT_EQ(order[17], 18);
    EXPECT_EQ(order.back(), 99);
}
