/*
 * Links a button to the rewarded-video controller: while enabled it passes availability on to two
 * virtual handlers, and a click carries a request from the "before" event to the "after" event.
 * The listeners on the controller last from OnEnable to OnDisable, whereas a request may outlast a
 * disabling and still report its result. The pending_ flag spans the time from the request to its
 * answer and keeps requests from overlapping.
 */
#include "sdk/ads/rewarded/RewardedButton.h"

#include "platform/reflection/Reflection.h"

#include "sdk/ads/Advertisement.h"
#include "sdk/ads/rewarded/WiredCalls.h"

#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"

namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons {

void RewardedButton::OnEnable() {
    Advertisement* ads = Advertisement::Instance();
    // The controller's events tell of changes only, so the current state is applied by hand first;
    // with no controller the video counts as unavailable.
    if (ads && ads->IsRewardedVideoAvailable())
        OnRewardedVideoAvailable();
    else
        OnRewardedVideoNotAvailable();
    if (ads) {
        ads->ProposeRewardedVideo(rewardedPlacement);
        // Remembers which controller holds the listeners, so that OnDisable removes them from that
        // one and not from whatever Instance() returns by then.
        controller_.Reset(ads);
        Engine::Weak<RewardedButton> self(this);
        availableListener_ = ads->OnRewardedVideoAvailable.Add([self] {
            if (RewardedButton* b = self.Get()) b->OnRewardedVideoAvailable();
        });
        notAvailableListener_ = ads->OnRewardedVideoNotAvailable.Add([self] {
            if (RewardedButton* b = self.Get()) b->OnRewardedVideoNotAvailable();
        });
    }
    // Runs last, so a subclass finds its availability handler already called.
    OnEnabled();
}

void RewardedButton::OnDisable() {
    if (Advertisement* ads = controller_.Get()) {
        ads->OnRewardedVideoAvailable.Remove(availableListener_);
        ads->OnRewardedVideoNotAvailable.Remove(notAvailableListener_);
    }
    controller_.Reset();
    availableListener_ = notAvailableListener_ = 0;
    OnDisabled();
}

void RewardedButton::Start() {
    for (const std::string& problem :
         CheckWiredCalls(onClickBeforeRewardedCalls, "OnClickBeforeRewarded", false))
        Engine::Debug::LogError("RewardedButton " + Owner().Path() + ": " + problem, this);
    for (const std::string& problem :
         CheckWiredCalls(onClickAfterRewardedCalls, "OnClickAfterRewarded", true))
        Engine::Debug::LogError("RewardedButton " + Owner().Path() + ": " + problem, this);
}

void RewardedButton::RaiseBefore() {
    OnClickBeforeRewarded.Raise();
    if (!onClickBeforeRewardedCalls.empty() && !IsDestroyed())
        InvokeWiredCalls(onClickBeforeRewardedCalls,
                         "RewardedButton " + Owner().Path() + ": OnClickBeforeRewarded");
}

void RewardedButton::RaiseAfter(bool rewarded) {
    OnClickAfterRewarded.Raise(rewarded);
    if (!onClickAfterRewardedCalls.empty() && !IsDestroyed())
        InvokeWiredCalls(onClickAfterRewardedCalls,
                         "RewardedButton " + Owner().Path() + ": OnClickAfterRewarded", rewarded);
}

void RewardedButton::OnClick() {
    // Raised before the checks below, so listeners hear of a click even when it starts no video.
    RaiseBefore();
    // One request at a time: a second tap would ask for a second video and could pay twice.
    if (pending_ || IsDestroyed()) return;
    Advertisement* ads = Advertisement::Instance();
    // Ends the click without an "after" event, since no video was asked for.
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    // Set before the call: were the callback to run inside ShowRewardedVideo, setting it
    // afterwards would leave it true with no request under way.
    pending_ = true;
    Engine::Weak<RewardedButton> self(this);
    ads->ShowRewardedVideo(rewardedPlacement, [self](bool rewarded) {
        RewardedButton* button = self.Get();
        if (!button) return;
        // Cleared before the event, so a listener may start the next request from inside it.
        button->pending_ = false;
        button->RaiseAfter(rewarded);
    });
}

void RewardedButton::Bind(Engine::TypeBuilder<RewardedButton>& b) {
    // The two availability handlers are pure virtual, so the type is registered as abstract.
    b.Abstract()
        .Field("rewardedPlacement", &RewardedButton::rewardedPlacement)
        .Field("OnClickBeforeRewarded", &RewardedButton::onClickBeforeRewardedCalls)
        .Field("OnClickAfterRewarded", &RewardedButton::onClickAfterRewardedCalls)
        .Method("OnClick", &RewardedButton::OnClick);
}

} // namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons
