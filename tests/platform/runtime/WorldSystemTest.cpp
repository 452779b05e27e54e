/*
 * Checks how a world finds its systems by type, runs them and destroys them. Systems run in the
 * order they were added and are destroyed in the reverse order, so a system's destructor can still
 * query the world but no longer finds those added after it.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;

namespace {

struct Recorder : WorldSystem {
    std::vector<std::string>* log = nullptr;
    std::string name;
    Recorder(std::vector<std::string>& l, std::string n) : log(&l), name(std::move(n)) {}
    // Leaves one entry per frame, so the log shows the order in which the systems ran.
    void EndFrame() override { log->push_back(name); }
};
struct Other : WorldSystem {};
struct Derived : Recorder {
    using Recorder::Recorder;
};
// Asks for the recorder while it is destroyed, after the recorder added after it.
struct Asker : WorldSystem {
    World* world;
    // Points outside the world, because it is written while the world is being destroyed.
    bool* recorderFound;
    Asker(World& w, bool& found) : world(&w), recorderFound(&found) {}
    ~Asker() override { *recorderFound = world->GetSystem<Recorder>() != nullptr; }
};

} // namespace

TEST(WorldSystems, FoundByTheTypeTheyWereAddedAsAndRunInTheOrderAdded) {
    TestWorld w;
    std::vector<std::string> log;
    EXPECT_EQ(w->GetSystem<Recorder>(), nullptr);
    Recorder& first = w->AddSystem<Recorder>(log, "first");
    Derived& derived = w->AddSystem<Derived>(log, "derived");
    w->AddSystem<Recorder>(log, "second");
    EXPECT_EQ(w->GetSystem<Recorder>(), &first) << "the first one added as that type";
    EXPECT_EQ(w->GetSystem<Derived>(), &derived);
    EXPECT_EQ(w->GetSystem<Other>(), nullptr);
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "derived", "second"}));
}

TEST(WorldSystems, OneAlreadyDestroyedIsNotFoundByTheOthers) {
    // Starts as true, so the check passes only if the destructor ran and found nothing.
    bool found = true;
    {
        TestWorld w;
        std::vector<std::string> log;
        // Added first and therefore destroyed last, after the recorder below.
        w->AddSystem<Asker>(w.world(), found);
        w->AddSystem<Recorder>(log, "later");
    }
    EXPECT_FALSE(found) << "services go last added first";
}
