#pragma once
// The ad-network adapter: what an ad network's integration implements so that the SDK can reach it.
// Every completion is called on the main thread, exactly once per request.
#include "sdk/internal/GameInfos.h"

#include "platform/base/Object.h"

#include <functional>

namespace Vorplex::Internal::Advertisement {

class AdvertisementBase {
public:
    ConfigType ConfigurationType = ConfigType::Android;
    // The SDK configuration as it was when the adapter was made (none without "VorplexSettings").
    Engine::Weak<GameInfos> Configuration;
    // Set by the adapter once its network is ready.
    bool IsInitialized = false;

    AdvertisementBase();
    virtual ~AdvertisementBase() = default;
    AdvertisementBase(const AdvertisementBase&) = delete;
    AdvertisementBase& operator=(const AdvertisementBase&) = delete;

    // Starts the network; IsInitialized follows later.
    virtual void Initialize() = 0;
    // Polled every frame: must be cheap.
    virtual bool IsInterstitialAvailable() = 0;
    // `onShown(true)` when an ad was shown.
    virtual void ShowInterstitial(std::function<void(bool)> onShown) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    // `onRewardedFinished(true)` when the reward is earned.
    virtual void ShowRewardedVideo(std::function<void(bool)> onRewardedFinished) = 0;
    // `onShown` once the banner is up.
    virtual void ShowBanner(std::function<void()> onShown) = 0;
    virtual void HideBanner(std::function<void()> onHidden) = 0;
    // The network's own test screen.
    virtual void ShowTestSuite() = 0;
    // Passes the user's advertising consent on to the network.
    virtual void RefreshUserConsent(bool result) = 0;
};

} // namespace Vorplex::Internal::Advertisement
