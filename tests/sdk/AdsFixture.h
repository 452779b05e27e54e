#pragma once
// The SDK with the ads controller on its own object (with a loading overlay child) and the test ad
// network, stepping a quarter of a second per frame.
#include "tests/sdk/SdkWorld.h"

#include "sdk/ads/Advertisement.h"
#include "sdk/ads/LoadingAdsBackground.h"

#include "platform/runtime/SceneObject.h"
#include "platform/tween/TweenSystem.h"
#include "toolkit/core/singletons/SingletonAsset.h"
#include "toolkit/input/TouchInputHandler.h"
#include "toolkit/core/build/BuildSetting.h"
#include "toolkit/menus/SafeArea.h"

namespace Engine::Testing {

using Vorplex::TestAds::TestAdSettings;
using VorplexTools::BuildSetting;
using VorplexTools::BuildTypes;
using VorplexTools::QuarnManager::Advertisement;
using VorplexTools::QuarnManager::Advertisements::LoadingAdsBackground;

inline TestAdSettings FastNetwork() {
    TestAdSettings s;
    s.initSeconds = 0;
    s.loadSeconds = 1;
    s.showSeconds = 3;
    return s;
}

// A world with the SDK and the ads controller on its own object (with a loading overlay child),
// stepping a quarter of a second per frame.
struct AdsFixture {
    explicit AdsFixture(std::optional<TestAdSettings> network = FastNetwork(),
                        BuildTypes build = BuildTypes::SoftLaunch)
        : sdk({.ads = network, .frameTime = 0.25f}) {
        TweenSystem::Of(sdk.tw.world());
        VorplexTools::SingletonAssetBase::OnBeforeSceneLoad(sdk.tw.world());
        BuildSetting::Instance()->Setup(VorplexTools::Platforms::Android, build, "0.1.0", "1");
        sdk.Bootstrap();
        sdk.tw.Create("TouchInputHandler")
            ->AddComponent<VorplexTools::TouchInput::TouchInputHandler>()
            ->SetActive(true);
        SceneObject* host = sdk.tw.Create("Advertisement");
        SceneObject* overlay = sdk.tw.Create("LoadingAdsBackground", host);
        background = overlay->AddComponent<LoadingAdsBackground>();
        overlay->SetActive(false);
        ads = host->AddComponent<Advertisement>();
        Advertisement::showAdsEvery = 30;
        Advertisement::autoAdsEnable = true;
        Advertisement::autoAdsEvery = 30;
        Advertisement::autoAdsForceNoSleep = true;
    }

    // "id" of each AdsEstimation event since the last call.
    std::vector<std::string> Estimations() {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : sdk.analytics->Events())
            if (e.id.rfind("AdsEstimation:", 0) == 0) out.push_back(e.id.substr(14));
        sdk.analytics->ClearEvents();
        return out;
    }
    Vorplex::TestAds::TestAdNetwork* Network() {
        auto* adapter = dynamic_cast<Vorplex::TestAds::TestAdvertisement*>(
            Vorplex::Internal::VorplexInternal::Advertisement().Adapter());
        return adapter ? adapter->Network() : nullptr;
    }

    SdkWorld sdk;
    LoadingAdsBackground* background = nullptr;
    Advertisement* ads = nullptr;
};

} // namespace Engine::Testing
