#include "sdk/SdkTypes.h"

#include "sdk/AdvertisementSettings.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/remote/RemoteConfigAttribute.h"
#include "toolkit/remote/ToolkitRemoteTypes.h"

namespace VorplexTools {

void RegisterSdkTypes(Engine::Registry& r) {
    using EasyRemoteConfigs::RemoteConfigAttribute;
    using QuarnManager::AdvertisementSettings;
    RegisterToolkitRemoteTypes(r);
    r.Record<AdvertisementSettings>("AdvertisementSettings",
                                    "VorplexTools.QuarnManager.AdvertisementSettings")
        .StaticField("showAdsEvery", &AdvertisementSettings::showAdsEvery)
        .Attribute(RemoteConfigAttribute{"InterEvery", "Minimal time before interstitial"})
        .StaticField("autoAdsEnable", &AdvertisementSettings::autoAdsEnable)
        .Attribute(RemoteConfigAttribute{"AutoAds", "Enable auto ads"})
        .StaticField("autoAdsEvery", &AdvertisementSettings::autoAdsEvery)
        .Attribute(RemoteConfigAttribute{"AutoAdsEvery", "Minimal afk time before an auto ads start"})
        .StaticField("autoAdsForceNoSleep", &AdvertisementSettings::autoAdsForceNoSleep)
        .Attribute(RemoteConfigAttribute{"AutoAdsForce", "Force no sleep when auto ads are enabled"});
}

} // namespace VorplexTools
