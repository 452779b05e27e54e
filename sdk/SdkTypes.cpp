#include "sdk/SdkTypes.h"

#include "sdk/AdvertisementSettings.h"

#include "sdk/internal/AttributionAdapter.h"
#include "sdk/internal/GameInfos.h"
#include "sdk/quarnsdk/AdvertisementManager.h"
#include "sdk/quarnsdk/AnalyticsManager.h"
#include "sdk/quarnsdk/VorplexSDK.h"
#include "sdk/testads/TestAdvertisement.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/core/build/ToolkitBuildTypes.h"
#include "toolkit/remote/RemoteConfigAttribute.h"
#include "toolkit/remote/ToolkitRemoteTypes.h"

namespace VorplexTools {

void RegisterSdkTypes(Engine::Registry& r) {
    using EasyRemoteConfigs::RemoteConfigAttribute;
    using QuarnManager::AdvertisementSettings;
    RegisterToolkitRemoteTypes(r);
    RegisterToolkitBuildTypes(r);

    // The publisher SDK bridge and its level analytics.
    using namespace Vorplex;
    Internal::PlatformConfiguration::Bind(r.Record<Internal::PlatformConfiguration>(
        "PlatformConfiguration", "Vorplex.Internal.PlatformConfiguration"));
    Internal::GameInfos::Bind(r.Asset<Internal::GameInfos>("GameInfos", "Vorplex.Internal.GameInfos"));
    Internal::VorplexCustomConstants::Bind(r.Asset<Internal::VorplexCustomConstants>(
        "VorplexCustomConstants", "Vorplex.Internal.VorplexCustomConstants"));
    Internal::Analytics::AttributionAdapter::Bind(r.Component<Internal::Analytics::AttributionAdapter>(
        "AttributionAdapter", "Vorplex.Internal.Analytics.AttributionAdapter"));
    QuarnSDK::Advertisement::AdvertisementManager::Bind(
        r.Component<QuarnSDK::Advertisement::AdvertisementManager>(
            "AdvertisementManager", "Vorplex.QuarnSDK.Advertisement.AdvertisementManager"));
    QuarnSDK::Analytics::AnalyticsManager::Bind(r.Component<QuarnSDK::Analytics::AnalyticsManager>(
        "AnalyticsManager", "Vorplex.QuarnSDK.Analytics.AnalyticsManager"));
    QuarnSDK::VorplexSDK::Bind(
        r.Component<QuarnSDK::VorplexSDK>("VorplexSDK", "Vorplex.QuarnSDK.VorplexSDK"));
    TestAds::TestAdNetwork::Bind(
        r.Component<TestAds::TestAdNetwork>("TestAdNetwork", "Vorplex.TestAds.TestAdNetwork"));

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
