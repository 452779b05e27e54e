#pragma once
// The event bus: one shared action object per event kind, made on first request, so senders and
// listeners meet without knowing each other.
#include "toolkit/core/patterns/EventBusAction.h"

#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace VorplexTools {

class EventBusHub {
public:
    // Every action object made so far, by its class.
    std::map<std::type_index, std::unique_ptr<BaseEventBusAction>> eventBusActions;

    // Makes and maps A's action object. A class already mapped is an error: it is logged and the
    // mapped object is returned.
    template <typename A> A& Bind() {
        if (BaseEventBusAction* mapped = Find(typeid(A))) {
            LogAlreadyRegistered(typeid(A));
            return static_cast<A&>(*mapped);
        }
        auto made = std::make_unique<A>();
        A& action = *made;
        eventBusActions.emplace(typeid(A), std::move(made));
        return action;
    }

    BaseEventBusAction* Find(std::type_index type) const;

private:
    static void LogAlreadyRegistered(std::type_index type);
};

class EventBus {
public:
    // The one action object of class A, made and mapped on first request.
    template <typename A> static A& Get() {
        static_assert(std::is_base_of_v<BaseEventBusAction, A> && std::is_default_constructible_v<A>,
                      "an event kind derives from EventBusAction and has a constructor without arguments");
        EventBusHub& hub = Hub();
        if (BaseEventBusAction* mapped = hub.Find(typeid(A))) return static_cast<A&>(*mapped);
        return hub.Bind<A>();
    }

    static EventBusHub& Hub();
};

} // namespace VorplexTools
