#pragma once
// The ads controller's remote settings, one set per world (its shared state): the remote
// configuration writes them when its values arrive, through the controller's reflected fields.
#include <cstdint>

namespace VorplexTools::QuarnManager::Advertisements {

struct AdsRemoteSettings {
    std::int32_t showAdsEvery = 30;  // "InterEvery": wall-clock seconds after the last full-screen ad
    bool autoAdsEnable = true;       // "AutoAds": master switch of auto ads
    std::int32_t autoAdsEvery = 30;  // "AutoAdsEvery": game-clock seconds without interaction
    bool autoAdsForceNoSleep = true; // "AutoAdsForce": arming auto ads keeps the screen awake
};

} // namespace VorplexTools::QuarnManager::Advertisements
