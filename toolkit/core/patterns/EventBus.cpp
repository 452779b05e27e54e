/*
 * Looks up action objects by type and holds the single hub that owns them.
 */
#include "toolkit/core/patterns/EventBus.h"

#include "platform/base/Log.h"
#include "platform/reflection/TypeName.h"

namespace VorplexTools {

BaseEventBusAction* EventBusHub::Find(std::type_index type) const {
    auto it = eventBusActions.find(type);
    return it == eventBusActions.end() ? nullptr : it->second.get();
}

void EventBusHub::LogAlreadyRegistered(std::type_index type) {
    Engine::Debug::LogError("EventBusAction already registered for type " + Engine::FullTypeName(type));
}

EventBusHub& EventBus::Hub() {
    // Built on the first call, so static initialisers in other files can already use the bus.
    static EventBusHub hub;
    return hub;
}

} // namespace VorplexTools
