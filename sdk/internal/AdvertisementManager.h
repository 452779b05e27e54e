#pragma once
// The SDK's internal advertisement manager: it forwards to the installed ad-network adapter, holds
// interstitials back for the SDK's own spacing after every full-screen ad, and reports loaded banners
// to the analytics manager. Without an adapter nothing is ever shown and each kind of call says so
// in the debug log, the first time it is made.
#include "sdk/internal/AdvertisementBase.h"

#include <memory>

namespace Vorplex::Internal::Advertisement {

class AdvertisementManager : public AdvertisementBase {
public:
    static constexpr const char* kNoConfiguration = "Advertisement configuration not present";
    // The rewarded-video and test-suite paths write it so.
    static constexpr const char* kNoConfigurationRewarded = "Advertisement configuration no present";

    // `adapter` may be none: the configuration without an ad network.
    explicit AdvertisementManager(std::unique_ptr<AdvertisementBase> adapter);

    // The adapter's readiness; false without one.
    bool IsSdkInitialized() const;
    AdvertisementBase* Adapter() const { return _advertisement.get(); }

    void Initialize() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(std::function<void(bool)> onShown) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(std::function<void(bool)> onRewardedFinished) override;
    void ShowBanner(std::function<void()> onShown) override;
    // Always hands the adapter no action; `onHidden` is not called.
    void HideBanner(std::function<void()> onHidden) override;
    void ShowTestSuite() override;
    void RefreshUserConsent(bool result) override;

    // Wall-clock seconds of the end of the last full-screen ad; far in the past before the first.
    double LastInterstitialShowed() const { return _lastInterstitialShowed; }

private:
    enum class Path {
        Initialize,
        InterstitialAvailable,
        RewardedAvailable,
        Interstitial,
        RewardedVideo,
        Banner,
        TestSuite
    };
    // Logs the missing adapter for `path`, once per path.
    void SayMissing(Path path);
    void MarkFullScreenEnded();

    std::unique_ptr<AdvertisementBase> _advertisement;
    double _lastInterstitialShowed;
    unsigned _missingSaid = 0; // a bit per Path already logged
};

} // namespace Vorplex::Internal::Advertisement
