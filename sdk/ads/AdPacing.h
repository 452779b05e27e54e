#pragma once
// The wall-clock spacing between full-screen ads: an interstitial that is not forced, and an auto
// interstitial, wait a number of seconds after the last full-screen ad ended (or after Initialize).
#include "platform/reflection/Binding.h"

#include <cstdint>

namespace VorplexTools::QuarnManager::Advertisements {

struct AdPacing {
    std::int64_t lastAdsAt = 0; // wall-clock seconds

    void Restart(std::int64_t now) { lastAdsAt = now; }
    // Strictly more than `every` seconds since the last ad.
    bool HasPassed(std::int64_t now, std::int32_t every) const {
        return now > lastAdsAt + static_cast<std::int64_t>(every);
    }

    static void Bind(Engine::TypeBuilder<AdPacing>& b);
};

} // namespace VorplexTools::QuarnManager::Advertisements
