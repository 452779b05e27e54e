/*
 * Relays the clicks of two buttons as this component's own events and holds the "no" button back
 * for a while. OnEnable subscribes to both buttons, then hides the "no" group and schedules its
 * reveal; OnDisable cancels the reveal and unsubscribes. The two tween handles belong to one
 * reveal: first the wait, then the fade that the wait starts.
 */
#include "sdk/ads/rewarded/ButtonYesNoRewarded.h"

#include "platform/reflection/Reflection.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons {

void ButtonYesNoRewarded::OnClickNo() {
    OnNo.Raise();
}

void ButtonYesNoRewarded::OnClickYesBeforeRewarded() {
    OnYesBeforeRewarded.Raise();
}

void ButtonYesNoRewarded::OnClickYesAfterRewarded(bool _value) {
    OnYesAfterRewarded.Raise(_value);
}

// Both handles are killed because the reveal may be in either stage: still waiting, or already
// fading in.
void ButtonYesNoRewarded::StopReveal() {
    reveal_.Kill();
    fade_.Kill();
}

void ButtonYesNoRewarded::OnEnable() {
    Engine::Weak<ButtonYesNoRewarded> self(this);
    if (Engine::Button* no = noButton.Get())
        noListener_ = no->onClick.Add([self] {
            if (ButtonYesNoRewarded* s = self.Get()) s->OnClickNo();
        });
    if (RewardedButton* yes = yesButton.Get()) {
        yesBeforeListener_ = yes->OnClickBeforeRewarded.Add([self] {
            if (ButtonYesNoRewarded* s = self.Get()) s->OnClickYesBeforeRewarded();
        });
        yesAfterListener_ = yes->OnClickAfterRewarded.Add([self](bool rewarded) {
            if (ButtonYesNoRewarded* s = self.Get()) s->OnClickYesAfterRewarded(rewarded);
        });
    }

    Engine::CanvasGroup* group = noButtonCanvasGroup.Get();
    // Without a canvas group there is nothing to hide, so the "no" button keeps its scene state
    // and no delay applies. The listeners above are already in place by then.
    if (!group) return;
    group->SetAlpha(0);
    // Alpha alone would leave an unseen button that still takes clicks, so input is switched off
    // along with it.
    group->interactable = false;
    group->blocksRaycasts = false;
    StopReveal();
    Engine::Weak<Engine::CanvasGroup> weakGroup(group);
    // Unscaled time keeps the wait and the fade running while the game's time scale is zero. With
    // the default delay of 1, the button takes clicks after 1 second and is fully opaque at about
    // 1.25 seconds.
    reveal_ = Engine::Tweens::DelayedCall(
                  noButtonDelay,
                  [self, weakGroup] {
                      ButtonYesNoRewarded* s = self.Get();
                      Engine::CanvasGroup* g = weakGroup.Get();
                      // Either object may be destroyed during the wait, so both are looked up
                      // again when it ends.
                      if (!s || !g) return;
                      g->interactable = true;
                      g->blocksRaycasts = true;
                      s->fade_ = Engine::Tweens::Fade(*g, 1, 0.25f).SetUnscaled();
                  },
                  this)
                  .SetUnscaled();
}

void ButtonYesNoRewarded::OnDisable() {
    StopReveal();
    if (Engine::Button* no = noButton.Get()) no->onClick.Remove(noListener_);
    if (RewardedButton* yes = yesButton.Get()) {
        yes->OnClickBeforeRewarded.Remove(yesBeforeListener_);
        yes->OnClickAfterRewarded.Remove(yesAfterListener_);
    }
    noListener_ = yesBeforeListener_ = yesAfterListener_ = 0;
}

void ButtonYesNoRewarded::Bind(Engine::TypeBuilder<ButtonYesNoRewarded>& b) {
    b.Field("noButtonCanvasGroup", &ButtonYesNoRewarded::noButtonCanvasGroup)
        .Field("noButtonDelay", &ButtonYesNoRewarded::noButtonDelay)
        .Field("noButton", &ButtonYesNoRewarded::noButton)
        .Field("yesButton", &ButtonYesNoRewarded::yesButton)
        .Method("OnClickNo", &ButtonYesNoRewarded::OnClickNo)
        .Method("OnClickYesBeforeRewarded", &ButtonYesNoRewarded::OnClickYesBeforeRewarded)
        .Method("OnClickYesAfterRewarded", &ButtonYesNoRewarded::OnClickYesAfterRewarded, {"_value"});
}

} // namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons
