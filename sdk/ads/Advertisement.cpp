/*
 * Runs the game's banner, interstitial and rewarded ads on top of the publisher bridge. Update
 * compares the bridge's state with what was last published, raises events on changes, and may
 * start an interstitial by itself after a spell without interaction. The show methods for
 * full-screen ads test those published flags, so they accept an ad only after an Update has polled
 * it. Both kinds then take the same path: cover the screen, hand over to the bridge, restart the
 * spacing, answer the caller and take the cover down.
 */
#include "sdk/ads/Advertisement.h"

#include "platform/reflection/Reflection.h"

#include "sdk/ads/FullScreenAnswer.h"

#include "sdk/internal/VorplexInternal.h"
#include "sdk/quarnsdk/VorplexSDK.h"

#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "toolkit/input/TouchInputHandler.h"
#include "toolkit/core/build/BuildSetting.h"
#include "toolkit/menus/SafeArea.h"
#include "toolkit/remote/RemoteConfigAttribute.h"

namespace VorplexTools::QuarnManager {

using Advertisements::FullScreenAnswer;
using Advertisements::LoadingAdsBackground;
using Vorplex::QuarnSDK::VorplexSDK;

namespace {
// Window::PollEvents keeps the display awake for -1 and leaves any other value, such as -2, to the
// system.
constexpr int kNeverSleep = -1;
constexpr int kSystemSleep = -2;
} // namespace

// Sets the two debug switches from the build type, replacing the values the component was given.
// UA turns ads off, which also makes ShowRewardedVideo grant its reward at once; the launch types
// show ads without logging. Without a build setting the existing values stand.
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

Advertisements::AdsRemoteSettings& Advertisement::Settings() const {
    return GetWorld().Shared().Get<Advertisements::AdsRemoteSettings>();
}

// Whole wall-clock seconds, the unit AdPacing counts in; not comparable with GameTime, which feeds
// the idle timer.
std::int64_t Advertisement::AdsTime() const {
    return GetWorld().GetClock().WallSeconds();
}

void Advertisement::AdsManagerDebug(const std::string& _value) const {
    Report().Line(_value);
}

// The parameters are taken by value because the coroutine keeps its own copies across the wait; a
// reference could dangle once the caller returns.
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
    // Starts the spacing as if an ad had just ended: with showAdsEvery at 30 and Initialize at
    // second 1000, an unforced interstitial is refused through 1030 and accepted from 1031.
    pacing.Restart(AdsTime());
    if (showBannerAtStart) ShowBannerRetryAuto(showBannerAtStartDelay);
}

void Advertisement::TrackTouches(bool on) {
    using TouchInput::TouchInputHandler;
    // Only the manager this controller subscribed to is unsubscribed: a new run may have made another.
    if (touchManager_ && TouchInputHandler::HasTouchManager() &&
        &TouchInputHandler::TOUCH_MANAGER() == touchManager_)
        touchManager_->OnTouchDown.Remove(touchListener_);
    // Cleared before the early returns, so a later call cannot try to remove a subscription that
    // is already gone.
    touchManager_ = nullptr;
    touchListener_ = 0;
    if (!on) return;
    // TOUCH_MANAGER() returns a reference and so cannot report absence; the check comes first.
    // Without a manager the controller still works, but touches no longer restart the idle time.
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
    autoAds.lastInteraction = GameTime();
}

void Advertisement::OnApplicationFocus(bool focused) {
    // Coming back to the game counts as an interaction, so the idle time starts over from the
    // return; losing focus changes nothing.
    if (focused) autoAds.lastInteraction = GameTime();
}

void Advertisement::SetAutoAds(bool _value, const std::string& _placement) {
    autoAds.placement = _placement;
    autoAds.armed = _value;
    Engine::Screen& screen = GetWorld().GetScreen();
    if (!_value) {
        screen.sleepTimeout = kSystemSleep;
        return;
    }
    // Idle time counts from the moment of arming, so a quiet spell before it does not bring an ad
    // at once.
    autoAds.lastInteraction = GameTime();
    if (Settings().autoAdsForceNoSleep) screen.sleepTimeout = kNeverSleep;
}

// ---------------------------------------------------------------- banner

void Advertisement::ShowBannerRetryAuto(float _delay) {
    // One attempt after the delay, then a retry loop with the configured interval and maximum. The
    // attempts are unforced, so ShowBanner ignores those made while a banner is published or a
    // request is waiting for the network.
    DelayedCall(_delay, [this] {
        ShowBanner(false);
        StartRoutine(Advertisements::BannerState::RetryLoop(showBannerRetryEvery, showBannerRetryMax,
                                                            [this] { ShowBanner(false); }),
                     "RetryLoop");
    });
}

void Advertisement::ShowBanner(bool _force) {
    // A request still waiting for the network to start would only queue another wait.
    const bool waiting =
        banner.requested && !Vorplex::Internal::VorplexInternal::Advertisement().IsSdkInitialized();
    // debugNoAds wins even over a forced call; force only skips the published and waiting tests.
    // Once the network has started a request no longer counts as waiting, so unforced retries go
    // through until the banner is published.
    if (debugNoAds || ((banner.published || waiting) && !_force)) return;
    const Advertisements::AdsReport report = Report();
    report.Line("[Banner] Show");
    if (!_force) report.Estimate("Banner:Show");
    if (auto* bridge = VorplexSDK::Advertisement()) bridge->ShowBanner(nullptr);
    banner.requested = true;
}

void Advertisement::HideBanner() {
    // Only a banner already published as displayed can be hidden; before that the call returns
    // with the request still standing.
    if (debugNoAds || !banner.published) return;
    const Advertisements::AdsReport report = Report();
    report.Line("[Banner] Hide");
    report.Estimate("Banner:Hide");
    if (auto* bridge = VorplexSDK::Advertisement()) bridge->HideBanner();
    banner.requested = false;
}

// ---------------------------------------------------------------- every frame

void Advertisement::Update() {
    PublishBanner();
    auto* bridge = VorplexSDK::Advertisement();
    PollAvailability(interstitial, bridge && bridge->IsInterstitialAvailable(), "Interstitial",
                     OnInterstitialAvailable, OnInterstitialNotAvailable);
    PollAvailability(rewarded, bridge && bridge->IsRewardedVideoAvailable(), "Rewarded",
                     OnRewardedVideoAvailable, OnRewardedVideoNotAvailable);
    ShowAutoAdWhenDue();
}

void Advertisement::PublishBanner() {
    // Without a network to show it, a requested banner is not on screen: no strip is kept clear.
    const auto* bridge = VorplexSDK::Advertisement();
    if (!banner.Publish(bridge && bridge->BannerDisplayed())) return;
    if (banner.published) {
        AdsManagerDebug("[Banner] Shown");
        OnBannerDisplayed.Raise();
        Menus::SafeArea::AdsHeightChanged(
            static_cast<float>(Vorplex::Internal::VorplexInternal::ConfigurationConstants().BannerHeight));
    } else {
        AdsManagerDebug("[Banner] Hidden");
        OnBannerNotDisplayed.Raise();
        Menus::SafeArea::AdsHeightChanged(0);
    }
}

void Advertisement::PollAvailability(Advertisements::AdAvailability& kind, bool available, const char* name,
                                     Engine::Event<>& onAvailable, Engine::Event<>& onNotAvailable) {
    // Poll has already updated the published flag when the event is raised, so a listener may call
    // a show method right away and pass its availability test.
    if (!kind.Poll(available)) return;
    AdsManagerDebug(std::string("[") + name + (kind.published ? "] Available" : "] Not Available"));
    (kind.published ? onAvailable : onNotAvailable).Raise();
}

void Advertisement::ShowAutoAdWhenDue() {
    // Forced below, so the wall-clock spacing is tested here.
    const Advertisements::AdsRemoteSettings& settings = Settings();
    // The idle time runs on the game clock, the spacing below on the wall clock, and both must be
    // over. If only the spacing is short, nothing is reset and the test is repeated next frame.
    if (!settings.autoAdsEnable || !interstitial.published ||
        !autoAds.IsDue(GameTime(), settings.autoAdsEvery))
        return;
    if (!pacing.HasPassed(AdsTime(), settings.showAdsEvery)) return;
    // Set before the call because the callback can run inside it, for instance at once when
    // debugNoAds is on; setting it afterwards would undo the callback's reset and leave the flag
    // up.
    autoAds.displayed = true;
    Engine::Weak<Advertisement> self(this);
    ShowInterstitial(true, autoAds.placement, [self] {
        if (Advertisement* ads = self.Get()) {
            ads->autoAds.displayed = false;
            ads->autoAds.lastInteraction = ads->GameTime();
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
    // A refused ad still calls back, at once, so a game flow waiting on the callback goes on.
    // Force skips only the spacing; it does not make an unavailable ad show.
    if (debugNoAds || !interstitial.published ||
        (!_force && !pacing.HasPassed(AdsTime(), Settings().showAdsEvery))) {
        if (_callback) _callback();
        return;
    }
    const FullScreenAnswer answer([callback = std::move(_callback)](bool) {
        if (callback) callback();
    });
    Report().Line("[Interstitial] Show -> PLACEMENT " + _placement);
    Report().EstimateStep("Interstitial", _placement, "Show");
    // The overlay goes up before the hand-over: the bridge may answer inside it, and the completion
    // must find the overlay to take it down.
    answer.Cover(loadingAdsBackground.Get(), false);
    Engine::Weak<Advertisement> self(this);
    // Holds the controller weakly and the rest by value, because the bridge may answer after this
    // call has returned or the component is gone. The caller is answered even then; only the
    // controller's own bookkeeping is skipped.
    auto completed = [self, answer, _placement](bool) {
        Advertisement* ads = self.Get();
        if (!ads) {
            answer(false);
            return;
        }
        ads->Report().Line("[Interstitial] Completed -> PLACEMENT " + _placement);
        // The spacing restarts before the event and the answer, so an unforced interstitial
        // requested from either is already measured against the ad that just ended.
        ads->pacing.Restart(ads->AdsTime());
        ads->OnInterstitialHide.Raise();
        answer(false);
        if (LoadingAdsBackground* background = ads->loadingAdsBackground.Get()) background->Deactivate();
        ads->Report().EstimateStep("Interstitial", _placement, "Completed");
    };
    // Without a bridge the ad counts as completed at once, which still runs the callback and takes
    // the overlay down.
    if (auto* bridge = VorplexSDK::Advertisement())
        bridge->ShowInterstitial(completed);
    else
        completed(false);
    OnInterstitialShow.Raise();
}

// ---------------------------------------------------------------- rewarded videos

void Advertisement::ProposeRewardedVideo(const std::string& _placement) {
    Report().Line("[Rewarded] Propose -> PLACEMENT " + _placement);
    Report().EstimateStep("Rewarded", _placement, "Propose");
}

void Advertisement::ShowRewardedVideo(std::function<void(bool)> _callback) {
    ShowRewardedVideo("Undefined", std::move(_callback));
}

void Advertisement::ShowRewardedVideo(const std::string& _placement, std::function<void(bool)> _callback) {
    // With ads off the reward is granted without a video, so rewarded features stay usable; an
    // unavailable video below answers false instead.
    if (debugNoAds) {
        if (_callback) _callback(true);
        return;
    }
    if (!rewarded.published) {
        if (_callback) _callback(false);
        return;
    }
    // No spacing test applies to a rewarded video, but its end restarts the spacing and so holds
    // back the next unforced interstitial.
    const FullScreenAnswer answer(std::move(_callback));
    Report().Line("[Rewarded] Show -> PLACEMENT " + _placement);
    Report().EstimateStep("Rewarded", _placement, "Show");
    answer.Cover(loadingAdsBackground.Get(), false);
    Engine::Weak<Advertisement> self(this);
    auto finished = [self, answer, _placement](bool earned) {
        Advertisement* ads = self.Get();
        if (!ads) {
            answer(earned);
            return;
        }
        // A missing bridge passes false and is therefore reported as Cancelled.
        const std::string outcome = earned ? "Completed" : "Cancelled";
        ads->Report().Line("[Rewarded] " + outcome + " -> PLACEMENT " + _placement);
        ads->pacing.Restart(ads->AdsTime());
        ads->OnRewardedHide.Raise();
        answer(earned);
        if (LoadingAdsBackground* background = ads->loadingAdsBackground.Get()) background->Deactivate();
        ads->Report().EstimateStep("Rewarded", _placement, outcome);
    };
    if (auto* bridge = VorplexSDK::Advertisement())
        bridge->ShowRewardedVideo(finished);
    else
        finished(false);
    OnRewardedShow.Raise();
}

// ---------------------------------------------------------------- registration

void Advertisement::Bind(Engine::TypeBuilder<Advertisement>& b) {
    using Advertisements::AdsRemoteSettings;
    using EasyRemoteConfigs::RemoteConfigAttribute;
    // Each RemoteConfigAttribute follows the shared field it gives a key to, so the pairs must
    // move together. Shared fields live in the world's AdsRemoteSettings, which Settings() reads,
    // not in the component. The interstitial and rewarded show methods, which take C++ callbacks,
    // are not registered.
    b.Base<Singleton<Advertisement>>()
        .Attribute(SingletonAttribute(DontDestroyOnLoadMode::Enable, MultipleInstanceMode::Ignore,
                                      AutoCreateMode::Disable, DestroyMode::Component))
        .Field("showBannerAtStart", &Advertisement::showBannerAtStart)
        .Field("showBannerAtStartDelay", &Advertisement::showBannerAtStartDelay)
        .Field("showBannerRetryEvery", &Advertisement::showBannerRetryEvery)
        .Field("showBannerRetryMax", &Advertisement::showBannerRetryMax)
        .Field("sendEvent", &Advertisement::sendEvent)
        .Field("displayBackgroundForAds", &Advertisement::displayBackgroundForAds)
        .Field("banner", &Advertisement::banner)
        .Field("interstitial", &Advertisement::interstitial)
        .Field("rewarded", &Advertisement::rewarded)
        .SharedField("showAdsEvery", &AdsRemoteSettings::showAdsEvery)
        .Attribute(RemoteConfigAttribute{"InterEvery", "Minimal time before interstitial"})
        .Field("pacing", &Advertisement::pacing)
        .Field("loadingAdsBackground", &Advertisement::loadingAdsBackground)
        .Field("autoAds", &Advertisement::autoAds)
        .SharedField("autoAdsEnable", &AdsRemoteSettings::autoAdsEnable)
        .Attribute(RemoteConfigAttribute{"AutoAds", "Enable auto ads"})
        .SharedField("autoAdsEvery", &AdsRemoteSettings::autoAdsEvery)
        .Attribute(RemoteConfigAttribute{"AutoAdsEvery", "Minimal afk time before an auto ads start"})
        .SharedField("autoAdsForceNoSleep", &AdsRemoteSettings::autoAdsForceNoSleep)
        .Attribute(RemoteConfigAttribute{"AutoAdsForce", "Force no sleep when auto ads are enabled"})
        .Field("debugEnableLog", &Advertisement::debugEnableLog)
        .Field("debugNoAds", &Advertisement::debugNoAds)
        .Method("Initialize", &Advertisement::Initialize)
        .Method("ShowBanner", &Advertisement::ShowBanner, {"_force"})
        .Method("HideBanner", &Advertisement::HideBanner)
        .Method("SetAutoAds", &Advertisement::SetAutoAds, {"_value", "_placement"})
        .Method("ProposeRewardedVideo", &Advertisement::ProposeRewardedVideo, {"_placement"});
}

} // namespace VorplexTools::QuarnManager
