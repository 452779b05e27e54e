#pragma once
// Ready-made pieces that offer the player a rewarded video through the ads controller.
//
// RewardedButton follows the rewarded video's availability while it is enabled, proposes the offer
// each time it is enabled, and on a click runs the video and raises OnClickAfterRewarded with the
// result. A click while a request is pending is ignored, and a result that comes back after the
// button is destroyed is dropped.
#include "platform/runtime/Component.h"
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

#include <string>

namespace VorplexTools::QuarnManager {
class Advertisement;
}

namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons {

// Raised with true when the reward is earned.
class ClickAfterRewardedEvent : public Engine::Event<bool> {};

class RewardedButton : public Engine::Component {
public:
    std::string rewardedPlacement = "Undefined";
    Engine::Event<> OnClickBeforeRewarded;
    ClickAfterRewardedEvent OnClickAfterRewarded;

    // Bound to the button's click.
    void OnClick();
    bool IsRequestPending() const { return pending_; }

    virtual void OnRewardedVideoAvailable() = 0;
    virtual void OnRewardedVideoNotAvailable() = 0;

    static void Bind(Engine::TypeBuilder<RewardedButton>& b);

protected:
    // The base steps run here; subclasses add theirs in OnEnabled / OnDisabled, which run after.
    void OnEnable() final;
    void OnDisable() final;
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}

private:
    Engine::Weak<Advertisement> controller_;
    Engine::ListenerId availableListener_ = 0, notAvailableListener_ = 0;
    bool pending_ = false;
};

} // namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons
