/*
 * Registers the auto-ads state with the reflection layer, each field under its own member name;
 * the timing rule itself sits inline in IsDue.
 */
#include "sdk/ads/AutoAdsState.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools::QuarnManager::Advertisements {

void AutoAdsState::Bind(Engine::TypeBuilder<AutoAdsState>& b) {
    b.Field("armed", &AutoAdsState::armed)
        .Field("placement", &AutoAdsState::placement)
        .Field("lastInteraction", &AutoAdsState::lastInteraction)
        .Field("displayed", &AutoAdsState::displayed);
}

} // namespace VorplexTools::QuarnManager::Advertisements
