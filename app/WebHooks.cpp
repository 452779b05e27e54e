#include "app/WebHooks.h"

#include "platform/pointer/PointerContacts.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UISystem.h"

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#define PLACER_WEB_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#endif

namespace Placer {

namespace {
Engine::World* g_world = nullptr;
} // namespace

void WebHooksAttach(Engine::World* world) {
    g_world = world;
}

#ifdef __EMSCRIPTEN__
// "x y" of the object at an object path in screen pixels (origin bottom left), a UI element's
// centre or a 3D object through the main camera, as an input script's @PATH; "" when there is none.
PLACER_WEB_EXPORT const char* placer_web_point(const char* path) {
    static char answer[64];
    answer[0] = '\0';
    Engine::Vector2 p;
    if (g_world && path &&
        (Engine::UISystem::ScreenCentreOf(*g_world, path, p) ||
         Engine::PointerContacts::ScreenPointOf(*g_world, path, p)))
        std::snprintf(answer, sizeof answer, "%.1f %.1f", p.x, p.y);
    return answer;
}

PLACER_WEB_EXPORT int placer_web_pref_int(const char* key, int fallback) {
    return g_world && key ? Engine::Preferences::GetInt(key, fallback) : fallback;
}
#endif

} // namespace Placer
