#pragma once
// Ready-made pieces that offer the player a rewarded video through the ads controller.
//
// RewardedButton follows the rewarded video's availability while it is enabled, proposes the offer
// each time it is enabled, and on a click raises OnClickBeforeRewarded, runs the video and raises
// OnClickAfterRewarded with the result. A click while a request is pending raises only the first
// event, and a result that comes back after the button is destroyed is dropped. Both events make
// the calls the scene wires to them (under the events' names) after the code's own listeners.
#include "platform/runtime/Component.h"
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/PersistentCall.h"

#include <string>
#include <vector>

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
    std::vector<Engine::PersistentCall> onClickBeforeRewardedCalls; // "OnClickBeforeRewarded"
    std::vector<Engine::PersistentCall> onClickAfterRewardedCalls;  // "OnClickAfterRewarded"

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
    // Reports wired calls that cannot be made, once.
    void Start() override;
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}

private:
    void RaiseBefore();
    void RaiseAfter(bool rewarded);

    Engine::Weak<Advertisement> controller_;
    Engine::ListenerId availableListener_ = 0, notAvailableListener_ = 0;
    bool pending_ = false;
};

} // namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons
