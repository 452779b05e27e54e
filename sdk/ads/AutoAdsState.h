#pragma once
// Auto ads: once armed, an interstitial shows by itself after a time on the game clock without any
// interaction (a touch, regained focus, the arming, the end of the last auto ad), one at a time.
#include "platform/reflection/Binding.h"

#include <cstdint>
#include <string>

namespace VorplexTools::QuarnManager::Advertisements {

struct AutoAdsState {
    bool armed = false;
    std::string placement = "undefined";
    float lastInteraction = 0; // game clock
    bool displayed = false;    // one is under way

    // Armed, none under way, and strictly more than `every` seconds since the last interaction.
    bool IsDue(float gameTime, std::int32_t every) const {
        return armed && !displayed && gameTime > lastInteraction + static_cast<float>(every);
    }

    static void Bind(Engine::TypeBuilder<AutoAdsState>& b);
};

} // namespace VorplexTools::QuarnManager::Advertisements
