/*
 * Plays a pure delay as a transition: the routine waits and then invokes its own copy of the
 * callback, while the copy given to Run serves only the case without a manager.
 */
#include "toolkit/menus/Wait.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools::Menus {

// The parameters are taken by value because the coroutine outlives the call that creates it.
Engine::Routine Wait::Waiting(float duration, Callback end) {
    co_await Engine::WaitForSeconds(duration);
    Engine::Invoke(end);
}

void Wait::Play(Menu& menu, Callback callback) {
    Run(menu, Waiting(duration, callback), callback);
}

void Wait::Bind(Engine::TypeBuilder<Wait>& b) {
    b.Base<Transition>().Field("duration", &Wait::duration);
}

} // namespace VorplexTools::Menus
