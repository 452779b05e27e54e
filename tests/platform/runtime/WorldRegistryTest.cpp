/*
 * Checks that state kept per world stays apart: slots fetched by type, fields registered as
 * shared, and the random generator. Constructing a World makes it current, and
 * SharedState::Current() and Random then work on that world until a CurrentScope or a destructor
 * changes which one it is. The tests therefore depend on the order in which worlds are made and
 * dropped.
 */
#include "platform/base/Random.h"
#include "platform/reflection/Reflection.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// The default differs from the 1 and 2 that a test writes, so an untouched slot can be told from
// both worlds' slots.
struct Counter {
    int value = 7;
};
struct Settings {
    int every = 30;
    bool enabled = true;
};
// Records, on destruction, whether the slot it was made after still exists.
struct Later {
    std::vector<int>* order = nullptr;
    ~Later() {
        if (order) order->push_back(2);
    }
};
struct Earlier {
    std::vector<int>* order = nullptr;
    ~Earlier() {
        if (order) order->push_back(1);
    }
};

struct SharedHolder {};

const FieldInfo& EveryField() {
    // The lambda runs once per process, at the first call; looking before recording keeps
    // SharedHolder from being registered twice.
    static const FieldInfo* field = [] {
        Registry& r = Registry::Get();
        if (!r.Find(typeid(SharedHolder)))
            r.Record<SharedHolder>("SharedHolderForTest", "Tests.SharedHolder")
                .SharedField("every", &Settings::every)
                .SharedField("enabled", &Settings::enabled);
        return r.Find(typeid(SharedHolder))->FindField("every");
    }();
    return *field;
}

} // namespace

TEST(WorldRegistry, EachWorldHasItsOwnSlotsAndTheCurrentOneIsTheSharedState) {
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    EXPECT_EQ(&SharedState::Current(), &b->Shared()) << "a new world is current";
    a->Shared().Get<Counter>().value = 1;
    b->Shared().Get<Counter>().value = 2;
    {
        World::CurrentScope scope(*a);
        EXPECT_EQ(World::Current(), a.get());
        EXPECT_EQ(SharedState::Current().Get<Counter>().value, 1);
    }
    EXPECT_EQ(SharedState::Current().Get<Counter>().value, 2) << "the scope gives the previous world back";
    EXPECT_EQ(a->Shared().Find<Settings>(), nullptr) << "Find never makes a slot";

    // The older world goes first: the newer one must not hand current back to it when it goes.
    a.reset();
    EXPECT_EQ(World::Current(), b.get());
    b.reset();
    EXPECT_EQ(World::Current(), nullptr);
    EXPECT_NE(SharedState::Current().Get<Counter>().value, 2) << "outside a world: the process's own state";
}

TEST(WorldRegistry, SlotsGoLastMadeFirstWithTheWorld) {
    std::vector<int> order;
    {
        World w;
        w.Shared().Get<Earlier>().order = &order;
        w.Shared().Get<Later>().order = &order;
        EXPECT_EQ(w.Shared().Size(), 2u);
    }
    // Later's slot was made second, so its destructor runs first and pushes 2. The vector is
    // declared outside the world's block because both destructors write to it.
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST(WorldRegistry, ASharedFieldReadsAndWritesTheCurrentWorldsSlot) {
    const FieldInfo& every = EveryField();
    EXPECT_TRUE(every.isStatic) << "remote settings and the inspector treat it as a static field";
    EXPECT_TRUE(every.isShared);
    World a;
    World b;
    ReadContext ctx;
    {
        World::CurrentScope scope(a);
        // A shared field needs no object, hence nullptr: the address is that of the current
        // world's slot, so the 5 lands in a while the scope lasts.
        ASSERT_TRUE(every.read(every.address(nullptr), Json(5), ctx));
    }
    EXPECT_EQ(b.Shared().Get<Settings>().every, 30) << "another world keeps its default";
    EXPECT_EQ(a.Shared().Get<Settings>().every, 5);
    EXPECT_EQ(every.write(every.address(nullptr)), Json(30)) << "b is current";
}

TEST(WorldRegistry, EachWorldDrawsFromItsOwnRandomGenerator) {
    auto draws = [](World& w, int n) {
        World::CurrentScope scope(w);
        std::vector<int> out;
        for (int i = 0; i < n; ++i)
            out.push_back(Random::Range(0, 1000000));
        return out;
    };
    std::vector<int> alone;
    {
        World w;
        Random::InitState(11);
        alone = draws(w, 6);
    }
    World a;
    // Seeds a, the only world so far; the next InitState comes after b is made and so seeds b.
    Random::InitState(11);
    World b;
    Random::InitState(99);
    std::vector<int> interleaved;
    for (int i = 0; i < 3; ++i) {
        for (int v : draws(a, 2))
            interleaved.push_back(v);
        // With one generator for both worlds, these five draws would shift a's next pair and the
        // six values would no longer match.
        draws(b, 5);
    }
    EXPECT_EQ(interleaved, alone);
}
