#pragma once
// What the page's scripts and browser tests may ask the running game (web build only): an
// object's screen point, and a stored preference. Natively these are no-ops.
#include "platform/runtime/World.h"

namespace Placer {

// The world the page's questions are answered from; null when none runs.
void WebHooksAttach(Engine::World* world);

} // namespace Placer
