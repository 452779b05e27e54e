/*
 * Finds event action objects by class in the hub held by the current shared state. EventBus::Get
 * asks Find first and calls Bind only for a class not yet mapped.
 */
#include "toolkit/core/patterns/EventBus.h"

#include "platform/base/Log.h"
#include "platform/base/SharedState.h"
#include "platform/reflection/TypeName.h"

namespace VorplexTools {

BaseEventBusAction* EventBusHub::Find(std::type_index type) const {
    auto it = eventBusActions.find(type);
    // The map keeps ownership; the caller only borrows the pointer.
    return it == eventBusActions.end() ? nullptr : it->second.get();
}

void EventBusHub::LogAlreadyRegistered(std::type_index type) {
    Engine::Debug::LogError("EventBusAction already registered for type " + Engine::FullTypeName(type));
}

// The current world's hub: its actions' listeners are that world's components.
EventBusHub& EventBus::Hub() {
    return Engine::SharedState::Current().Get<EventBusHub>();
}

} // namespace VorplexTools
