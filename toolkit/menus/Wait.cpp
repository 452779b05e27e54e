#include "toolkit/menus/Wait.h"

namespace VorplexTools::Menus {

Engine::Routine Wait::Waiting(float duration, Callback end) {
    co_await Engine::WaitForSeconds(duration);
    Engine::Invoke(end);
}

void Wait::Play(Menu& menu, Callback callback) {
    Run(menu, Waiting(duration, callback), callback);
}

} // namespace VorplexTools::Menus
