/*
 * Registers both availability flags with reflection, so the polled answer and the published one
 * are reachable by name.
 */
#include "sdk/ads/AdAvailability.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools::QuarnManager::Advertisements {

void AdAvailability::Bind(Engine::TypeBuilder<AdAvailability>& b) {
    b.Field("polled", &AdAvailability::polled).Field("published", &AdAvailability::published);
}

} // namespace VorplexTools::QuarnManager::Advertisements
