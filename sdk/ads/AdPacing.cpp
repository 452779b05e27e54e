/*
 * Registers the time of the last full-screen ad with reflection, under its own name.
 */
#include "sdk/ads/AdPacing.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools::QuarnManager::Advertisements {

void AdPacing::Bind(Engine::TypeBuilder<AdPacing>& b) {
    b.Field("lastAdsAt", &AdPacing::lastAdsAt);
}

} // namespace VorplexTools::QuarnManager::Advertisements
