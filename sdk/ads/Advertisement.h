#pragma once
// The ads controller: the one component through which the game shows banners, interstitials and
// rewarded videos, on top of the publisher SDK's advertisement manager. It ties together the jobs
// that have files of their own: the banner's request, publication and re-request loop (BannerState),
// the wall-clock spacing between full-screen ads (AdPacing), auto interstitials after a time without
// touches (AutoAdsState), the loading overlay and the caller's one answer while a full-screen ad is
// on its way (FullScreenAnswer), availability of each kind with its events (AdAvailability), and
// its log lines and "AdsEstimation:" design events (AdsReport).
#include "sdk/ads/AdAvailability.h"
#include "sdk/ads/AdPacing.h"
#include "sdk/ads/AdsRemoteSettings.h"
#include "sdk/ads/AdsReport.h"
#include "sdk/ads/AutoAdsState.h"
#include "sdk/ads/BannerState.h"
#include "sdk/ads/LoadingAdsBackground.h"

#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/time/Routine.h"
#include "toolkit/core/singletons/Singleton.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace VorplexTools::TouchInput {
struct FingerTouch;
class TouchManager;
} // namespace VorplexTools::TouchInput

namespace VorplexTools::QuarnManager {

class Advertisement : public Singleton<Advertisement> {
public:
    // ---- scene data
    bool showBannerAtStart = true;
    float showBannerAtStartDelay = 5;
    float showBannerRetryEvery = 15;
    // The loop goes on while this is at least the number of re-requests made; infinity: forever.
    float showBannerRetryMax = std::numeric_limits<float>::infinity();
    bool sendEvent = true;
    bool displayBackgroundForAds = true;

    // ---- banner: requested at once, published at the next frame
    Advertisements::BannerState banner;
    Engine::Event<> OnBannerDisplayed, OnBannerNotDisplayed;

    // ---- availability: polled this frame and published
    Advertisements::AdAvailability interstitial;
    Engine::Event<> OnInterstitialAvailable, OnInterstitialNotAvailable;
    Engine::Event<> OnInterstitialShow, OnInterstitialHide;
    Advertisements::AdAvailability rewarded;
    Engine::Event<> OnRewardedVideoAvailable, OnRewardedVideoNotAvailable;
    Engine::Event<> OnRewardedShow, OnRewardedHide;

    // ---- pacing: Settings().showAdsEvery wall-clock seconds after the last full-screen ad
    Advertisements::AdPacing pacing;
    Engine::Weak<Advertisements::LoadingAdsBackground> loadingAdsBackground;

    // ---- auto ads, with Settings().autoAdsEnable, autoAdsEvery and autoAdsForceNoSleep
    Advertisements::AutoAdsState autoAds;

    // ---- debug switches (the build type sets them on creation)
    bool debugEnableLog = false;
    bool debugNoAds = false;

    bool IsBannerDisplayed() const { return banner.published; }
    bool IsInterstitialAvailable() const { return interstitial.published; }
    bool IsRewardedVideoAvailable() const { return rewarded.published; }
    bool DebugNoAds() const { return debugNoAds; }
    // The remote settings of the controller's world.
    Advertisements::AdsRemoteSettings& Settings() const;

    // Finds the loading overlay, listens to touches, starts the spacing and the automatic banner.
    void Initialize();
    void SetAutoAds(bool _value, const std::string& _placement);
    // Whole seconds since 1970-01-01 UTC.
    std::int64_t AdsTime() const;
    void ShowBannerRetryAuto(float _delay);
    void ShowBanner(bool _force);
    void HideBanner();
    // `_callback` runs exactly once, whether the ad is shown, refused or closed early.
    void ShowInterstitial(std::function<void()> _callback);
    void ShowInterstitial(const std::string& _placement, std::function<void()> _callback);
    void ShowInterstitial(bool _force, const std::string& _placement, std::function<void()> _callback);
    // Logs and reports that a rewarded offer is on screen.
    void ProposeRewardedVideo(const std::string& _placement);
    // `_callback(true)` when the reward is earned; at most once per request.
    void ShowRewardedVideo(std::function<void(bool)> _callback);
    void ShowRewardedVideo(const std::string& _placement, std::function<void(bool)> _callback);

    // A finger went down anywhere: the player is there.
    void OnTouchDown(const TouchInput::FingerTouch& finger);

    static void Bind(Engine::TypeBuilder<Advertisement>& b);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    void AdsManagerDebug(const std::string& _value) const;
    Engine::RoutineHandle DelayedCall(float _delay, std::function<void()> _callback);

private:
    Engine::Routine DelayedCallIEnumerator(float _delay, std::function<void()> _callback);
    Advertisements::AdsReport Report() const { return {debugEnableLog, sendEvent}; }
    void PublishBanner();
    // Polls one kind's availability and publishes a change with its line and event.
    void PollAvailability(Advertisements::AdAvailability& kind, bool available, const char* name,
                          Engine::Event<>& onAvailable, Engine::Event<>& onNotAvailable);
    void ShowAutoAdWhenDue();
    float GameTime() const;
    void TrackTouches(bool on);

    TouchInput::TouchManager* touchManager_ = nullptr;
    Engine::ListenerId touchListener_ = 0;
};

} // namespace VorplexTools::QuarnManager
