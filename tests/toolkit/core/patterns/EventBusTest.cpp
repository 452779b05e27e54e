/*
 * Checks that senders and listeners meet on one shared action per event type, and that handlers
 * run in the order they were added. The handlers append to one shared log, so comparing it shows
 * order and number of calls together. Both the log and the actions outlive a single test, which is
 * why a test that reads the log clears it first.
 */
#include "tests/support/CapturedLog.h"

#include "toolkit/core/patterns/EventBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools;

namespace EventBusTests {

// Each test has event kinds of its own: the bus lives for the whole run.
struct Finished : EventBusAction<> {};
struct Scored : EventBusAction<int> {};
struct Renamed : EventBusAction<const std::string&> {};
struct Twice : EventBusAction<> {};
struct Unbound : EventBusAction<> {};

std::vector<std::string> calls;
void Ping() {
    calls.push_back("ping");
}
void Pong() {
    calls.push_back("pong");
}

// Two instances share the same method, so the name in the log tells which object was called.
struct Listener {
    std::string name;
    void OnScored(int points) { calls.push_back(name + " " + std::to_string(points)); }
};

} // namespace EventBusTests

using namespace EventBusTests;

TEST(EventBus, EachKindHasOneSharedActionThatSendersAndListenersMeetOn) {
    calls.clear();
    Finished& first = EventBus::Get<Finished>();
    EXPECT_EQ(&first, &EventBus::Get<Finished>());
    // The two actions have unrelated types, so their addresses can only be compared through the
    // common base.
    EXPECT_NE(static_cast<BaseEventBusAction*>(&first),
              static_cast<BaseEventBusAction*>(&EventBus::Get<Scored>()));

    first.AddListener(&Ping);
    EventBus::Get<Finished>().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"ping"}));

    Listener a{"a"}, b{"b"};
    EventBus::Get<Scored>().AddListener(&a, &Listener::OnScored);
    EventBus::Get<Scored>().AddListener(&b, &Listener::OnScored);
    EventBus::Get<Scored>().Invoke(7);
    // A member handler is identified by object and method together, so taking a off leaves b
    // subscribed with the same method.
    EventBus::Get<Scored>().RemoveListener(&a, &Listener::OnScored);
    EventBus::Get<Scored>().Invoke(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"ping", "a 7", "b 7", "b 8"}));

    std::string seen;
    // A lambda cannot be compared with another, so an owner address is given as the key by which
    // RemoveListener finds it. The removal matters: the lambda writes to a local, while the action
    // lives on.
    EventBus::Get<Renamed>().AddListener(&seen, [&](const std::string& name) { seen = name; });
    EventBus::Get<Renamed>().Invoke("Gulch");
    EXPECT_EQ(seen, "Gulch");
    EventBus::Get<Renamed>().RemoveListener(&seen);
    EventBus::Get<Renamed>().Invoke("Creek");
    EXPECT_EQ(seen, "Gulch");
}

TEST(EventBus, AHandlerAddedTwiceRunsTwiceAndOneRemovalTakesTheLastOccurrence) {
    calls.clear();
    Twice& action = EventBus::Get<Twice>();
    action.AddListener(&Ping);
    action.AddListener(&Pong);
    action.AddListener(&Ping);
    action.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"ping", "pong", "ping"}));

    calls.clear();
    // The list is ping, pong, ping at this point, so removing from the back keeps ping ahead of
    // pong; removing from the front would leave pong, ping.
    action.RemoveListener(&Ping);
    action.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"ping", "pong"})) << "the earlier ping stays";

    calls.clear();
    action.RemoveListener(&Pong);
    action.RemoveListener(&Pong); // no longer there: nothing happens
    action.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"ping"}));

    calls.clear();
    action.RemoveAllListener();
    action.Invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(action.ListenerCount(), 0u);
}

TEST(EventBus, BindingAClassAlreadyMappedLogsAndKeepsTheMappedAction) {
    // Created before the first Get, so that anything logged by that call would be seen.
    CapturedLog log;
    Unbound& mapped = EventBus::Get<Unbound>();
    EXPECT_TRUE(log.messages.empty()) << "Get never binds twice";
    // Get has bound the type already, so this second binding is refused. It returns the mapped
    // action, and references taken earlier remain the ones in use.
    Unbound& again = EventBus::Hub().Bind<Unbound>();
    EXPECT_EQ(&again, &mapped);
    // The type's name is written with dots for its namespace, so moving or renaming Unbound
    // changes this text.
    EXPECT_TRUE(log.Has(LogType::Error, "EventBusAction already registered for type EventBusTests.Unbound"))
        << (log.messages.empty() ? "" : log.messages[0].text);
}
