#pragma once
// A yes/no pair for a rewarded offer whose "no" is shown only after a delay of real time, so the
// player sees the offer first. Each enabling hides the "no" again and starts a delay of its own; a
// reveal started by an earlier enabling still comes at its own time. Its three events make the calls
// the scene wires to them (under the events' names) after the code's own listeners.
#include "sdk/ads/rewarded/RewardedButton.h"

namespace Engine {
class Button;
class CanvasGroup;
} // namespace Engine

namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons {

class ButtonYesNoRewarded : public Engine::Component {
public:
    Engine::Weak<Engine::CanvasGroup> noButtonCanvasGroup;
    float noButtonDelay = 1;
    Engine::Event<> OnNo;
    Engine::Event<> OnYesBeforeRewarded;
    ClickAfterRewardedEvent OnYesAfterRewarded;
    std::vector<Engine::PersistentCall> onNoCalls;                // "OnNo"
    std::vector<Engine::PersistentCall> onYesBeforeRewardedCalls; // "OnYesBeforeRewarded"
    std::vector<Engine::PersistentCall> onYesAfterRewardedCalls;  // "OnYesAfterRewarded"
    // Wiring by reference: the "no" button's click runs OnClickNo; the "yes" rewarded button's events
    // run OnClickYesBeforeRewarded and OnClickYesAfterRewarded, unless the scene wires them there.
    Engine::Weak<Engine::Button> noButton;
    Engine::Weak<RewardedButton> yesButton;

    void OnClickNo();
    void OnClickYesBeforeRewarded();
    void OnClickYesAfterRewarded(bool _value);

    static void Bind(Engine::TypeBuilder<ButtonYesNoRewarded>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Reports wired calls that cannot be made, once.
    void Start() override;

private:
    std::string Where(const std::string& event) const;

    Engine::ListenerId noListener_ = 0, yesBeforeListener_ = 0, yesAfterListener_ = 0;
};

} // namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons
