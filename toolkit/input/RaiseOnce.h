#pragma once
// One-shot events: the listeners are cleared just before they are called, so each hears one raise.
#include "platform/base/Event.h"

namespace VorplexTools::TouchInput {

template <typename... Args> void RaiseOnce(Engine::Event<Args...>& event, Args... args) {
    Engine::Event<Args...> listeners = event;
    event.Clear();
    listeners.Raise(args...);
}

} // namespace VorplexTools::TouchInput
