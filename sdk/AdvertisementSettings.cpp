/*
 * Registers four static ad settings with the reflection builder and tags each with the key and
 * description of its remote-config value. The strings are literals that the compiler does not
 * check against the members, so renaming a member leaves them as they were.
 */
#include "sdk/AdvertisementSettings.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/remote/RemoteConfigAttribute.h"

namespace VorplexTools::QuarnManager {

void AdvertisementSettings::Bind(Engine::TypeBuilder<AdvertisementSettings>& b) {
    // Each Attribute call directly follows the field it describes, so a new setting must be added
    // as a StaticField and Attribute pair, not slipped between an existing two.
    b.StaticField("showAdsEvery", &AdvertisementSettings::showAdsEvery)
        .Attribute(EasyRemoteConfigs::RemoteConfigAttribute{"InterEvery", "Minimal time before interstitial"})
        .StaticField("autoAdsEnable", &AdvertisementSettings::autoAdsEnable)
        .Attribute(EasyRemoteConfigs::RemoteConfigAttribute{"AutoAds", "Enable auto ads"})
        .StaticField("autoAdsEvery", &AdvertisementSettings::autoAdsEvery)
        .Attribute(EasyRemoteConfigs::RemoteConfigAttribute{"AutoAdsEvery",
                                                            "Minimal afk time before an auto ads start"})
        .StaticField("autoAdsForceNoSleep", &AdvertisementSettings::autoAdsForceNoSleep)
        .Attribute(EasyRemoteConfigs::RemoteConfigAttribute{"AutoAdsForce",
                                                            "Force no sleep when auto ads are enabled"});
}

} // namespace VorplexTools::QuarnManager
