/*
 * Fills the reflection registry with the ads and publisher-SDK types through one function. For
 * each type it opens a builder of the right kind (record, asset, component or enum) under a short
 * name and a full dotted name, then hands that builder to the type's own static Bind, which
 * describes its members. The toolkit and UI layers are registered first, then the SDK bridge, the
 * ads controller, the rewarded buttons and the integration checker. The function keeps no state of
 * its own.
 */
#include "sdk/SdkTypes.h"

#include "sdk/ads/Advertisement.h"
#include "sdk/ads/AdvertisementStarter.h"
#include "sdk/ads/LoadingAdsBackground.h"
#include "sdk/ads/rewarded/ButtonYesNoRewarded.h"
#include "sdk/ads/rewarded/RewardedButton.h"
#include "sdk/ads/rewarded/RewardedButtonSwitchSprite.h"

#include "sdk/checker/CheckerRows.h"
#include "sdk/checker/IntegrationChecker.h"
#include "sdk/checker/Panel.h"
#include "sdk/internal/AttributionAdapter.h"
#include "sdk/internal/GameInfos.h"
#include "sdk/quarnsdk/AdvertisementManager.h"
#include "sdk/quarnsdk/AnalyticsManager.h"
#include "sdk/quarnsdk/VorplexSDK.h"
#include "sdk/testads/TestAdvertisement.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/UITypes.h"
#include "toolkit/core/build/ToolkitBuildTypes.h"
#include "toolkit/remote/ToolkitRemoteTypes.h"

namespace VorplexTools {

// The names are string literals, separate from the C++ identifiers: renaming a class or moving it
// to another namespace leaves its registered name unchanged until the string is edited too.
void RegisterSdkTypes(Engine::Registry& r) {
    // The layers below go first, so the toolkit's types are in the registry before any type of
    // this layer is bound.
    RegisterToolkitRemoteTypes(r);
    RegisterToolkitBuildTypes(r);
    Engine::RegisterPlatformUITypes(r);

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

    // The ads controller.
    using namespace QuarnManager;
    // These four records hold the controller's running state. Advertisement exposes them as its
    // fields banner, interstitial, rewarded, pacing and autoAds; AdAvailability is registered once
    // and serves both interstitial and rewarded.
    Advertisements::BannerState::Bind(r.Record<Advertisements::BannerState>(
        "BannerState", "VorplexTools.QuarnManager.Advertisements.BannerState"));
    Advertisements::AdAvailability::Bind(r.Record<Advertisements::AdAvailability>(
        "AdAvailability", "VorplexTools.QuarnManager.Advertisements.AdAvailability"));
    Advertisements::AdPacing::Bind(
        r.Record<Advertisements::AdPacing>("AdPacing", "VorplexTools.QuarnManager.Advertisements.AdPacing"));
    Advertisements::AutoAdsState::Bind(r.Record<Advertisements::AutoAdsState>(
        "AutoAdsState", "VorplexTools.QuarnManager.Advertisements.AutoAdsState"));
    Advertisements::LoadingAdsBackground::Bind(r.Component<Advertisements::LoadingAdsBackground>(
        "LoadingAdsBackground", "VorplexTools.QuarnManager.Advertisements.LoadingAdsBackground"));
    // Advertisement means the controller class here: the bridge's namespace of the same name sits
    // inside QuarnSDK, which no using directive in this function opens.
    Advertisement::Bind(
        r.Component<Advertisement>("Advertisement", "VorplexTools.QuarnManager.Advertisement"));
    AdvertisementStarter::Bind(r.Component<AdvertisementStarter>(
        "AdvertisementStarter", "VorplexTools.QuarnManager.AdvertisementStarter"));

    // Rewarded buttons.
    using namespace Advertisements::RewardedButtons;
    // Bind is called twice on this class, here with the builder of its nested enum and below with
    // the component's own; the argument type picks the version.
    RewardedButtonSwitchSprite::Bind(r.Enum<RewardedButtonSwitchSprite::RotationDirections>(
        "RotationDirections", "VorplexTools.QuarnManager.Advertisements.RewardedButtons."
                              "RewardedButtonSwitchSprite.RotationDirections"));
    RewardedButton::Bind(r.Component<RewardedButton>(
        "RewardedButton", "VorplexTools.QuarnManager.Advertisements.RewardedButtons.RewardedButton"));
    RewardedButtonSwitchSprite::Bind(r.Component<RewardedButtonSwitchSprite>(
        "RewardedButtonSwitchSprite",
        "VorplexTools.QuarnManager.Advertisements.RewardedButtons.RewardedButtonSwitchSprite"));
    ButtonYesNoRewarded::Bind(r.Component<ButtonYesNoRewarded>(
        "ButtonYesNoRewarded",
        "VorplexTools.QuarnManager.Advertisements.RewardedButtons.ButtonYesNoRewarded"));

    // The integration checker.
    using namespace IntegrationCheckers;
    Title::Bind(r.Component<Title>("Title", "VorplexTools.QuarnManager.IntegrationCheckers.Title"));
    Info::Bind(r.Component<Info>("Info", "VorplexTools.QuarnManager.IntegrationCheckers.Info"));
    Panel::Bind(r.Component<Panel>("Panel", "VorplexTools.QuarnManager.IntegrationCheckers.Panel"));
    // The checker's full name sits directly under QuarnManager, while Title, Info and Panel are
    // registered one level deeper, under IntegrationCheckers.
    IntegrationChecker::Bind(r.Component<IntegrationChecker>("IntegrationChecker",
                                                             "VorplexTools.QuarnManager.IntegrationChecker"));
}

} // namespace VorplexTools
