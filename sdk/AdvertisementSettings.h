#pragma once
// The ads controller's remote settings: statics shared by every instance, set when remote values
// arrive. The ads controller reads them from here.
#include "platform/reflection/Binding.h"

#include <cstdint>

namespace VorplexTools::QuarnManager {

struct AdvertisementSettings {
    static void Bind(Engine::TypeBuilder<AdvertisementSettings>& b);
    // Wall-clock seconds required after the last full-screen ad before an interstitial that is not forced.
    inline static std::int32_t showAdsEvery = 30;
    // Master switch of auto ads.
    inline static bool autoAdsEnable = true;
    // Game-clock seconds of inactivity after which an auto interstitial is shown.
    inline static std::int32_t autoAdsEvery = 30;
    // Arming auto ads also forbids the screen to sleep.
    inline static bool autoAdsForceNoSleep = true;
};

} // namespace VorplexTools::QuarnManager
