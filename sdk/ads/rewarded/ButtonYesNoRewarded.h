#pragma once
// A yes/no pair for a rewarded offer whose "no" is shown only after a delay of real time, so the
// player sees the offer first. Each enabling restarts the delay; a reveal from an earlier enabling
// never fires.
#include "sdk/ads/rewarded/RewardedButton.h"

#include "platform/tween/Tween.h"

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
    // Scene wiring: the "no" button's click runs OnClickNo; the "yes" rewarded button's events run
    // OnClickYesBeforeRewarded and OnClickYesAfterRewarded.
    Engine::Weak<Engine::Button> noButton;
    Engine::Weak<RewardedButton> yesButton;

    void OnClickNo();
    void OnClickYesBeforeRewarded();
    void OnClickYesAfterRewarded(bool _value);

    static void Bind(Engine::TypeBuilder<ButtonYesNoRewarded>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopReveal();

    Engine::TweenHandle reveal_, fade_;
    Engine::ListenerId noListener_ = 0, yesBeforeListener_ = 0, yesAfterListener_ = 0;
};

} // namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons
