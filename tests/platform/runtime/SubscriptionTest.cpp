/*
 * Checks when a listener on an Event stops being called: its token is dropped, its owning
 * component is destroyed, or the event itself goes away. Add returns a Subscription, and passing a
 * component as the second argument ties the listener to that component's life. Destruction is
 * carried out in Step, so the tests step the world before they raise again.
 */
#include "tests/support/TestWorld.h"

#include "platform/base/Event.h"
#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;

namespace {

using Strings = std::vector<std::string>;

// Listens to `heard` in its own name and writes what it hears to `log`.
class Listener : public Component {
public:
    Strings* log = nullptr;
    std::string tag;
    // The lambda holds a bare this, so it relies on the owner argument to end it with the
    // component. log must be set before the event is raised.
    void Listen(Event<int>& e) {
        e.Add([this](int v) { log->push_back(tag + " " + std::to_string(v)); }, this);
    }
};
// Holds an event others listen to.
class Speaker : public Component {
public:
    Event<int> said;
};

} // namespace

TEST(Subscriptions, AComponentsListenersEndWithItInSubscriptionOrder) {
    Strings log;
    TestWorld w;
    Event<int> e;
    auto* first = w.Create("First")->AddComponent<Listener>();
    auto* second = w.Create("Second")->AddComponent<Listener>();
    first->log = second->log = &log;
    first->tag = "first";
    second->tag = "second";
    second->Listen(e);
    // There is no owner and the returned token is thrown away, yet the listener stays: letting go
    // of a token does not end a subscription.
    e.Add([&](int v) { log.push_back("plain " + std::to_string(v)); });
    first->Listen(e);
    e.Raise(1);
    EXPECT_EQ(log, (Strings{"second 1", "plain 1", "first 1"}));

    w->Destroy(&second->Owner());
    w.Step();
    log.clear();
    e.Raise(2);
    EXPECT_EQ(log, (Strings{"plain 2", "first 2"})) << "the destroyed component hears nothing";
    EXPECT_EQ(e.Count(), 2u);

    w->Destroy(first); // the component alone, its object stays
    w.Step();
    log.clear();
    e.Raise(3);
    EXPECT_EQ(log, (Strings{"plain 3"}));
}

TEST(Subscriptions, AListenerMayOutliveTheEventItListensTo) {
    Strings log;
    TestWorld w;
    auto* speaker = w.Create("Speaker")->AddComponent<Speaker>();
    auto* listener = w.Create("Listener")->AddComponent<Listener>();
    listener->log = &log;
    listener->tag = "heard";
    listener->Listen(speaker->said);
    speaker->said.Raise(4);
    // said is a member of the speaker, so the event goes with it while the listener still holds
    // its token.
    w->Destroy(&speaker->Owner());
    w.Step();
    EXPECT_EQ(listener->SubscriptionCount(), 1u);
    w->Destroy(&listener->Owner()); // drops a token whose event is gone
    w.Step();
    EXPECT_EQ(log, (Strings{"heard 4"}));
}

TEST(Subscriptions, ATokenDropsItsListenerOnceAndSafelyAfterTheEventIsGone) {
    int heard = 0;
    auto e = std::make_unique<Event<>>();
    Subscription s = e->Add([&] { ++heard; });
    Subscription other = e->Add([&] { heard += 10; });
    EXPECT_TRUE(s.Active());
    s.Drop();
    s.Drop();
    EXPECT_FALSE(s.Active());
    e->Raise();
    EXPECT_EQ(heard, 10);
    const ListenerId id = other; // the token still names its listener for Remove
    Event<> copy = *e;
    e->Remove(id);
    copy.Raise();
    EXPECT_EQ(heard, 20) << "a copy keeps its own listeners";
    e.reset();
    EXPECT_FALSE(other.Active());
    other.Drop();
}

TEST(Subscriptions, AListenerDroppedDuringARaiseIsNotCalled) {
    Strings log;
    Event<> e;
    // Declared ahead of the first listener, which captures it by reference; the token is assigned
    // further down, before the raise.
    Subscription second;
    e.Add([&] {
        log.push_back("first");
        second.Drop();
    });
    second = e.Add([&] { log.push_back("second"); });
    e.Add([&] { log.push_back("third"); });
    e.Raise();
    EXPECT_EQ(log, (Strings{"first", "third"}));
}

TEST(Subscriptions, AnOwnerThatKeepsResubscribingHoldsFewTokens) {
    TestWorld w;
    auto* listener = w.Create("Listener")->AddComponent<Listener>();
    Event<int> e;
    for (int i = 0; i < 1000; ++i) {
        Subscription s = e.Add([](int) {}, listener);
        // Removal goes through the event, not the token, so the owner's list must shed dead tokens
        // too. Otherwise 1000 would pile up, against the 16 allowed.
        e.Remove(s);
    }
    EXPECT_LE(listener->SubscriptionCount(), 16u);
    EXPECT_TRUE(e.Empty());
}

TEST(Subscriptions, AListenerThatDestroysTheEventsHolderEndsTheRaiseSafely) {
    Strings log;
    auto holder = std::make_unique<Event<>>();
    holder->Add([&] {
        log.push_back("first");
        // The event is destroyed while its own Raise is running, so Raise must keep the listeners
        // alive and touch no member of the event afterwards.
        holder.reset();
    });
    holder->Add([&] { log.push_back("second"); });
    holder->Raise();
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(log, (Strings{"first", "second"})) << "the raise goes on over the listeners it started with";
}
