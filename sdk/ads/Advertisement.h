#pragma once
// The ads controller: the one component through which the game shows banners, interstitials and
// rewarded videos, on top of the publisher SDK's advertisement manager. It adds an automatic banner
// with a re-request loop, wall-clock spacing between full-screen ads, auto interstitials after a
// period without touches, a loading overlay while a full-screen ad is on its way, availability
// events, "AdsEstimation:" design events and debug log lines.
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

    // ---- banner: published (per frame) and requested
    bool isBannerDisplayed = false;
    bool bIsBannerDisplayed = false;
    Engine::Event<> OnBannerDisplayed, OnBannerNotDisplayed;

    // ---- availability: published and polled this frame
    bool isInterstitialAvailable = false;
    bool bIsInterstitialAvailable = false;
    Engine::Event<> OnInterstitialAvailable, OnInterstitialNotAvailable;
    Engine::Event<> OnInterstitialShow, OnInterstitialHide;
    bool isRewardedVideoAvailable = false;
    bool bIsRewardedVideoAvailable = false;
    Engine::Event<> OnRewardedVideoAvailable, OnRewardedVideoNotAvailable;
    Engine::Event<> OnRewardedShow, OnRewardedHide;

    // ---- pacing (remote "InterEvery"): wall-clock seconds after the last full-screen ad
    inline static std::int32_t showAdsEvery = 30;
    std::int64_t lastAdsAt = 0;
    Engine::Weak<Advertisements::LoadingAdsBackground> loadingAdsBackground;

    // ---- auto ads (remote "AutoAds", "AutoAdsEvery", "AutoAdsForce")
    bool autoAds = false;
    std::string autoAdsPlacement = "undefined";
    inline static bool autoAdsEnable = true;
    inline static std::int32_t autoAdsEvery = 30;
    float autoAdsLastInteraction = 0; // game clock
    bool autoAdsDisplayed = false;
    inline static bool autoAdsForceNoSleep = true;

    // ---- debug switches (the build type sets them on creation)
    bool debugEnableLog = false;
    bool debugNoAds = false;

    bool IsBannerDisplayed() const { return isBannerDisplayed; }
    bool IsInterstitialAvailable() const { return isInterstitialAvailable; }
    bool IsRewardedVideoAvailable() const { return isRewardedVideoAvailable; }
    bool DebugNoAds() const { return debugNoAds; }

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
    Engine::Routine RetryLoop();
    void SendDesignEvent(const std::string& id) const;
    float GameTime() const;
    void TrackTouches(bool on);

    TouchInput::TouchManager* touchManager_ = nullptr;
    Engine::ListenerId touchListener_ = 0;
};

} // namespace VorplexTools::QuarnManager
