/*
 * Starts the ads controller found on the same object, with separate switches for initialising it
 * and for arming auto ads.
 */
#include "sdk/ads/AdvertisementStarter.h"

#include "platform/reflection/Reflection.h"

#include "sdk/ads/Advertisement.h"

#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"

namespace VorplexTools::QuarnManager {

void AdvertisementStarter::Start() {
    Advertisement* ads = Owner().GetComponent<Advertisement>();
    if (!ads) {
        Engine::Debug::LogError(
            "AdvertisementStarter on \"" + Owner().Path() + "\": no Advertisement on the object", this);
        return;
    }
    // Initialize comes first because it subscribes to touches and sets the time from which ad
    // spacing counts, and auto ads depend on both.
    if (initializeOnStart) ads->Initialize();
    if (autoAds) ads->SetAutoAds(true, autoAdsPlacement);
}

void AdvertisementStarter::Bind(Engine::TypeBuilder<AdvertisementStarter>& b) {
    b.Field("initializeOnStart", &AdvertisementStarter::initializeOnStart)
        .Field("autoAds", &AdvertisementStarter::autoAds)
        .Field("autoAdsPlacement", &AdvertisementStarter::autoAdsPlacement);
}

} // namespace VorplexTools::QuarnManager
