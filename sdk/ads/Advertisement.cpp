#include "sdk/ads/Advertisement.h"

#include "platform/reflection/Reflection.h"

#include "sdk/internal/VorplexInternal.h"
#include "sdk/quarnsdk/VorplexSDK.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "toolkit/input/TouchInputHandler.h"
#include "toolkit/core/build/BuildSetting.h"
#include "toolkit/menus/SafeArea.h"
#include "toolkit/remote/RemoteConfigAttribute.h"

#include <memory>

namespace VorplexTools::QuarnManager {

using Advertisements::LoadingAdsBackground;
using Vorplex::QuarnSDK::VorplexSDK;

namespace {
constexpr int kNeverSleep = -1;
constexpr int kSystemSleep = -2;

// A caller's callback that runs at most once, whichever of the completion and the early close
// comes first.
template <typename... Args> class Once {
public:
    explicit Once(std::function<void(Args...)> fn)
        : fn_(std::make_shared<std::function<void(Args...)>>(std::move(fn))) {}
    void operator()(Args... args) const {
        auto fn = std::move(*fn_);
        *fn_ = nullptr;
        if (fn) fn(args...);
    }

private:
    std::shared_ptr<std::function<void(Args...)>> fn_;
};
} // namespace

void Advertisement::Awake() {
    const BuildSetting* build = BuildSetting::Instance();
    if (!build) return;
    switch (build->BuildType()) {
    case BuildTypes::Development:
        debugEnableLog = true;
        debugNoAds = false;
        break;
    case BuildTypes::UA:
        debugEnableLog = false;
        debugNoAds = true;
        break;
    case BuildTypes::SoftLaunch:
    case BuildTypes::Launch:
        debugEnableLog = false;
        debugNoAds = false;
        break;
    }
}

void Advertisement::OnDestroy() {
    TrackTouches(false);
}

float Advertisement::GameTime() const {
    return static_cast<float>(GetWorld().GetClock().GameTime());
}

std::int64_t Advertisement::AdsTime() const {
    return GetWorld().GetClock().WallSeconds();
}

void Advertisement::AdsManagerDebug(const std::string& _value) const {
    if (debugEnableLog) Engine::Debug::Log("[EasyQuarnAdvertisement] " + _value);
}

void Advertisement::SendDesignEvent(const std::string& id) const {
    if (Engine::AnalyticsService* analytics = Engine::AnalyticsService::Current())
        analytics->SendDesignEvent(id);
}

Engine::Routine Advertisement::DelayedCallIEnumerator(float _delay, std::function<void()> _callback) {
    co_await Engine::WaitForSeconds(_delay);
    if (_callback) _callback();
}

Engine::RoutineHandle Advertisement::DelayedCall(float _delay, std::function<void()> _callback) {
    return StartRoutine(DelayedCallIEnumerator(_delay, std::move(_callback)), "DelayedCallIEnumerator");
}

// ---------------------------------------------------------------- initialisation

void Advertisement::Initialize() {
    if (displayBackgroundForAds)
        loadingAdsBackground.Reset(Owner().GetComponentInChildren<LoadingAdsBackground>(true));
    TrackTouches(true);
    lastAdsAt = AdsTime();
    if (showBannerAtStart) ShowBannerRetryAuto(showBannerAtStartDelay);
}

void Advertisement::TrackTouches(bool on) {
    using TouchInput::TouchInputHandler;
    // Only the manager this controller subscribed to is unsubscribed: a new run may have made another.
    if (touchManager_ && TouchInputHandler::HasTouchManager() &&
        &TouchInputHandler::TOUCH_MANAGER() == touchManager_)
        touchManager_->OnTouchDown.Remove(touchListener_);
    touchManager_ = nullptr;
    touchListener_ = 0;
    if (!on) return;
    if (!TouchInputHandler::INSTANCE() && !TouchInputHandler::HasTouchManager()) {
        Engine::Debug::LogWarning(
            "[EasyQuarnAdvertisement] no TouchInputHandler in the scene: touches do not "
            "delay auto ads");
        return;
    }
    touchManager_ = &TouchInputHandler::TOUCH_MANAGER();
    Engine::Weak<Advertisement> self(this);
    touchListener_ = touchManager_->OnTouchDown.Add([self](const TouchInput::FingerTouch& finger) {
        if (Advertisement* ads = self.Get()) ads->OnTouchDown(finger);
    });
}

void Advertisement::OnTouchDown(const TouchInput::FingerTouch&) {
    autoAdsLastInteraction = GameTime();
}

void Advertisement::OnApplicationFocus(bool focused) {
    if (focused) autoAdsLastInteraction = GameTime();
}

void Advertisement::SetAutoAds(bool _value, const std::string& _placement) {
    autoAdsPlacement = _placement;
    autoAds = _value;
    Engine::Screen& screen = GetWorld().GetScreen();
    if (!_value) {
        screen.sleepTimeout = kSystemSleep;
        return;
    }
    autoAdsLastInteraction = GameTime();
    if (autoAdsForceNoSleep) screen.sleepTimeout = kNeverSleep;
}

// ---------------------------------------------------------------- banner

void Advertisement::ShowBannerRetryAuto(float _delay) {
    DelayedCall(_delay, [this] {
        ShowBanner(false);
        StartRoutine(RetryLoop(), "RetryLoop");
    });
}

Engine::Routine Advertisement::RetryLoop() {
    float retries = 0;
    do {
        co_await Engine::WaitForSeconds(showBannerRetryEvery);
        ShowBanner(false);
        retries += 1;
    } while (showBannerRetryMax >= retries);
}

void Advertisement::ShowBanner(bool _force) {
    if (debugNoAds || (isBannerDisplayed && !_force)) return;
    AdsManagerDebug("[Banner] Show");
    if (sendEvent && !_force) SendDesignEvent("AdsEstimation:Banner:Show");
    if (auto* bridge = VorplexSDK::Advertisement()) bridge->ShowBanner(nullptr);
    bIsBannerDisplayed = true;
}

void Advertisement::HideBanner() {
    if (debugNoAds || !isBannerDisplayed) return;
    AdsManagerDebug("[Banner] Hide");
    if (sendEvent) SendDesignEvent("AdsEstimation:Banner:Hide");
    if (auto* bridge = VorplexSDK::Advertisement()) bridge->HideBanner();
    bIsBannerDisplayed = false;
}

// ---------------------------------------------------------------- every frame

void Advertisement::Update() {
    if (bIsBannerDisplayed != isBannerDisplayed) {
        isBannerDisplayed = bIsBannerDisplayed;
        if (isBannerDisplayed) {
            AdsManagerDebug("[Banner] Shown");
            OnBannerDisplayed.Raise();
            Menus::SafeArea::AdsHeightChanged(static_cast<float>(
                Vorplex::Internal::VorplexInternal::ConfigurationConstants().BannerHeight));
        } else {
            AdsManagerDebug("[Banner] Hidden");
            OnBannerNotDisplayed.Raise();
            Menus::SafeArea::AdsHeightChanged(0);
        }
    }

    auto* bridge = VorplexSDK::Advertisement();
    bIsInterstitialAvailable = bridge && bridge->IsInterstitialAvailable();
    if (bIsInterstitialAvailable != isInterstitialAvailable) {
        isInterstitialAvailable = bIsInterstitialAvailable;
        AdsManagerDebug(isInterstitialAvailable ? "[Interstitial] Available"
                                                : "[Interstitial] Not Available");
        (isInterstitialAvailable ? OnInterstitialAvailable : OnInterstitialNotAvailable).Raise();
    }
    bIsRewardedVideoAvailable = bridge && bridge->IsRewardedVideoAvailable();
    if (bIsRewardedVideoAvailable != isRewardedVideoAvailable) {
        isRewardedVideoAvailable = bIsRewardedVideoAvailable;
        AdsManagerDebug(isRewardedVideoAvailable ? "[Rewarded] Available" : "[Rewarded] Not Available");
        (isRewardedVideoAvailable ? OnRewardedVideoAvailable : OnRewardedVideoNotAvailable).Raise();
    }

    if (!autoAdsEnable || !autoAds || autoAdsDisplayed || !isInterstitialAvailable) return;
    if (!(GameTime() > autoAdsLastInteraction + static_cast<float>(autoAdsEvery))) return;
    if (!(AdsTime() > lastAdsAt + showAdsEvery)) return;
    autoAdsDisplayed = true;
    Engine::Weak<Advertisement> self(this);
    ShowInterstitial(true, autoAdsPlacement, [self] {
        if (Advertisement* ads = self.Get()) {
            ads->autoAdsDisplayed = false;
            ads->autoAdsLastInteraction = ads->GameTime();
        }
    });
}

// ---------------------------------------------------------------- interstitials

void Advertisement::ShowInterstitial(std::function<void()> _callback) {
    ShowInterstitial(false, "Undefined", std::move(_callback));
}

void Advertisement::ShowInterstitial(const std::string& _placement, std::function<void()> _callback) {
    ShowInterstitial(false, _placement, std::move(_callback));
}

void Advertisement::ShowInterstitial(bool _force, const std::string& _placement,
                                     std::function<void()> _callback) {
    if (debugNoAds || !isInterstitialAvailable || (!_force && AdsTime() <= lastAdsAt + showAdsEvery)) {
        if (_callback) _callback();
        return;
    }
    const Once<> callback(std::move(_callback));
    AdsManagerDebug("[Interstitial] Show -> PLACEMENT " + _placement);
    if (sendEvent) {
        SendDesignEvent("AdsEstimation:Interstitial:Show");
        SendDesignEvent("AdsEstimation:Interstitial:Placement:" + _placement + ":Show");
    }
    // The overlay goes up before the hand-over: the bridge may answer inside it, and the completion
    // must find the overlay to take it down.
    if (LoadingAdsBackground* background = loadingAdsBackground.Get()) background->Activate(callback);
    Engine::Weak<Advertisement> self(this);
    auto completed = [self, callback, _placement](bool) {
        Advertisement* ads = self.Get();
        if (!ads) {
            callback();
            return;
        }
        ads->AdsManagerDebug("[Interstitial] Completed -> PLACEMENT " + _placement);
        ads->lastAdsAt = ads->AdsTime();
        ads->OnInterstitialHide.Raise();
        callback();
        if (LoadingAdsBackground* background = ads->loadingAdsBackground.Get()) background->Deactivate();
        if (ads->sendEvent) {
            ads->SendDesignEvent("AdsEstimation:Interstitial:Completed");
            ads->SendDesignEvent("AdsEstimation:Interstitial:Placement:" + _placement + ":Completed");
        }
    };
    if (auto* bridge = VorplexSDK::Advertisement())
        bridge->ShowInterstitial(completed);
    else
        completed(false);
    OnInterstitialShow.Raise();
}

// ---------------------------------------------------------------- rewarded videos

void Advertisement::ProposeRewardedVideo(const std::string& _placement) {
    AdsManagerDebug("[Rewarded] Propose -> PLACEMENT " + _placement);
    if (sendEvent) {
        SendDesignEvent("AdsEstimation:Rewarded:Propose");
        SendDesignEvent("AdsEstimation:Rewarded:Placement:" + _placement + ":Propose");
    }
}

void Advertisement::ShowRewardedVideo(std::function<void(bool)> _callback) {
    ShowRewardedVideo("Undefined", std::move(_callback));
}

void Advertisement::ShowRewardedVideo(const std::string& _placement, std::function<void(bool)> _callback) {
    if (debugNoAds) {
        if (_callback) _callback(true);
        return;
    }
    if (!isRewardedVideoAvailable) {
        if (_callback) _callback(false);
        return;
    }
    const Once<bool> callback(std::move(_callback));
    AdsManagerDebug("[Rewarded] Show -> PLACEMENT " + _placement);
    if (sendEvent) {
        SendDesignEvent("AdsEstimation:Rewarded:Show");
        SendDesignEvent("AdsEstimation:Rewarded:Placement:" + _placement + ":Show");
    }
    if (LoadingAdsBackground* background = loadingAdsBackground.Get())
        background->Activate([callback] { callback(false); });
    Engine::Weak<Advertisement> self(this);
    auto finished = [self, callback, _placement](bool rewarded) {
        Advertisement* ads = self.Get();
        if (!ads) {
            callback(rewarded);
            return;
        }
        const std::string outcome = rewarded ? "Completed" : "Cancelled";
        ads->AdsManagerDebug("[Rewarded] " + outcome + " -> PLACEMENT " + _placement);
        ads->lastAdsAt = ads->AdsTime();
        ads->OnRewardedHide.Raise();
        callback(rewarded);
        if (LoadingAdsBackground* background = ads->loadingAdsBackground.Get()) background->Deactivate();
        if (ads->sendEvent) {
            ads->SendDesignEvent("AdsEstimation:Rewarded:" + outcome);
            ads->SendDesignEvent("AdsEstimation:Rewarded:Placement:" + _placement + ":" + outcome);
        }
    };
    if (auto* bridge = VorplexSDK::Advertisement())
        bridge->ShowRewardedVideo(finished);
    else
        finished(false);
    OnRewardedShow.Raise();
}

// ---------------------------------------------------------------- registration

void Advertisement::Bind(Engine::TypeBuilder<Advertisement>& b) {
    using EasyRemoteConfigs::RemoteConfigAttribute;
    b.Base<Singleton<Advertisement>>()
        .Attribute(SingletonAttribute(DontDestroyOnLoadMode::Enable, MultipleInstanceMode::Ignore,
                                      AutoCreateMode::Disable, DestroyMode::Component))
        .Field("showBannerAtStart", &Advertisement::showBannerAtStart)
        .Field("showBannerAtStartDelay", &Advertisement::showBannerAtStartDelay)
        .Field("showBannerRetryEvery", &Advertisement::showBannerRetryEvery)
        .Field("showBannerRetryMax", &Advertisement::showBannerRetryMax)
        .Field("sendEvent", &Advertisement::sendEvent)
        .Field("displayBackgroundForAds", &Advertisement::displayBackgroundForAds)
        .Field("isBannerDisplayed", &Advertisement::isBannerDisplayed)
        .Field("bIsBannerDisplayed", &Advertisement::bIsBannerDisplayed)
        .Field("isInterstitialAvailable", &Advertisement::isInterstitialAvailable)
        .Field("bIsInterstitialAvailable", &Advertisement::bIsInterstitialAvailable)
        .Field("isRewardedVideoAvailable", &Advertisement::isRewardedVideoAvailable)
        .Field("bIsRewardedVideoAvailable", &Advertisement::bIsRewardedVideoAvailable)
        .StaticField("showAdsEvery", &Advertisement::showAdsEvery)
        .Attribute(RemoteConfigAttribute{"InterEvery", "Minimal time before interstitial"})
        .Field("lastAdsAt", &Advertisement::lastAdsAt)
        .Field("loadingAdsBackground", &Advertisement::loadingAdsBackground)
        .Field("autoAds", &Advertisement::autoAds)
        .Field("autoAdsPlacement", &Advertisement::autoAdsPlacement)
        .StaticField("autoAdsEnable", &Advertisement::autoAdsEnable)
        .Attribute(RemoteConfigAttribute{"AutoAds", "Enable auto ads"})
        .StaticField("autoAdsEvery", &Advertisement::autoAdsEvery)
        .Attribute(RemoteConfigAttribute{"AutoAdsEvery", "Minimal afk time before an auto ads start"})
        .Field("autoAdsLastInteraction", &Advertisement::autoAdsLastInteraction)
        .Field("autoAdsDisplayed", &Advertisement::autoAdsDisplayed)
        .StaticField("autoAdsForceNoSleep", &Advertisement::autoAdsForceNoSleep)
        .Attribute(RemoteConfigAttribute{"AutoAdsForce", "Force no sleep when auto ads are enabled"})
        .Field("debugEnableLog", &Advertisement::debugEnableLog)
        .Field("debugNoAds", &Advertisement::debugNoAds)
        .Method("Initialize", &Advertisement::Initialize)
        .Method("ShowBanner", &Advertisement::ShowBanner, {"_force"})
        .Method("HideBanner", &Advertisement::HideBanner)
        .Method("SetAutoAds", &Advertisement::SetAutoAds, {"_value", "_placement"});
}

} // namespace VorplexTools::QuarnManager
