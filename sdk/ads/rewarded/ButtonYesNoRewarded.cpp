/*
 * Turns clicks on a plain "no" button and a rewarded "yes" button into three events, and holds the
 * "no" back for a while after each enabling. Clicks arrive through listeners that live from
 * OnEnable to OnDisable, or through calls the scene wires straight to the OnClick methods; either
 * way the method raises the code's event first and then makes the scene's calls for it. The "yes"
 * side starts no video itself: it passes on what the RewardedButton reports.
 */
#include "sdk/ads/rewarded/ButtonYesNoRewarded.h"

#include "sdk/ads/rewarded/WiredCalls.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons {

std::string ButtonYesNoRewarded::Where(const std::string& event) const {
    return "ButtonYesNoRewarded " + Owner().Path() + ": " + event;
}

void ButtonYesNoRewarded::OnClickNo() {
    OnNo.Raise();
    // A listener may destroy this component during Raise, so the wired calls are made only if it
    // is still alive.
    if (!onNoCalls.empty() && !IsDestroyed()) InvokeWiredCalls(onNoCalls, Where("OnNo"));
}

void ButtonYesNoRewarded::OnClickYesBeforeRewarded() {
    OnYesBeforeRewarded.Raise();
    if (!onYesBeforeRewardedCalls.empty() && !IsDestroyed())
        InvokeWiredCalls(onYesBeforeRewardedCalls, Where("OnYesBeforeRewarded"));
}

void ButtonYesNoRewarded::OnClickYesAfterRewarded(bool _value) {
    OnYesAfterRewarded.Raise(_value);
    if (!onYesAfterRewardedCalls.empty() && !IsDestroyed())
        InvokeWiredCalls(onYesAfterRewardedCalls, Where("OnYesAfterRewarded"), _value);
}

void ButtonYesNoRewarded::Start() {
    const std::pair<const std::vector<Engine::PersistentCall>*, const char*> events[] = {
        {&onNoCalls, "OnNo"}, {&onYesBeforeRewardedCalls, "OnYesBeforeRewarded"}};
    for (const auto& [calls, name] : events)
        for (const std::string& problem : CheckWiredCalls(*calls, name, false))
            Engine::Debug::LogError("ButtonYesNoRewarded " + Owner().Path() + ": " + problem, this);
    // Checked apart from the other two because this event carries a bool, hence true as the last
    // argument.
    for (const std::string& problem : CheckWiredCalls(onYesAfterRewardedCalls, "OnYesAfterRewarded", true))
        Engine::Debug::LogError("ButtonYesNoRewarded " + Owner().Path() + ": " + problem, this);
}

void ButtonYesNoRewarded::OnEnable() {
    // A listener stands aside where the scene wires the same call, so each runs once.
    Engine::Weak<ButtonYesNoRewarded> self(this);
    if (Engine::Button* no = noButton.Get()) {
        Engine::Weak<Engine::Button> weakNo(no);
        noListener_ = no->onClick.Add([self, weakNo] {
            ButtonYesNoRewarded* s = self.Get();
            Engine::Button* b = weakNo.Get();
            // The wiring is looked up at each click, not at enabling, so a call wired later counts
            // too.
            if (s && !(b && CallsMethod(b->onClickCalls, *s, "OnClickNo"))) s->OnClickNo();
        });
    }
    if (RewardedButton* yes = yesButton.Get()) {
        Engine::Weak<RewardedButton> weakYes(yes);
        yesBeforeListener_ = yes->OnClickBeforeRewarded.Add([self, weakYes] {
            ButtonYesNoRewarded* s = self.Get();
            RewardedButton* y = weakYes.Get();
            if (s && !(y && CallsMethod(y->onClickBeforeRewardedCalls, *s, "OnClickYesBeforeRewarded")))
                s->OnClickYesBeforeRewarded();
        });
        yesAfterListener_ = yes->OnClickAfterRewarded.Add([self, weakYes](bool rewarded) {
            ButtonYesNoRewarded* s = self.Get();
            RewardedButton* y = weakYes.Get();
            if (s && !(y && CallsMethod(y->onClickAfterRewardedCalls, *s, "OnClickYesAfterRewarded")))
                s->OnClickYesAfterRewarded(rewarded);
        });
    }

    Engine::CanvasGroup* group = noButtonCanvasGroup.Get();
    // Without a canvas group there is nothing to hide or reveal, but the click listeners above are
    // already in place.
    if (!group) return;
    group->SetAlpha(0);
    // Alpha alone would leave an invisible button that still takes taps, so input is cut off too.
    group->interactable = false;
    group->blocksRaycasts = false;
    // Each enabling starts its own reveal; an earlier one is left to come at its own time.
    Engine::Weak<Engine::CanvasGroup> weakGroup(group);
    // With noButtonDelay = 1, enabling at 0 s and again at 0.6 s gives reveals at 1 s and 1.6 s,
    // so the second showing gets its "no" after 0.4 s.
    Engine::Tweens::DelayedCall(
        noButtonDelay,
        [weakGroup] {
            Engine::CanvasGroup* g = weakGroup.Get();
            if (!g) return;
            // Input opens before the fade, so the button can be pressed during the 0.25 s it takes
            // to appear.
            g->interactable = true;
            g->blocksRaycasts = true;
            Engine::Tweens::Fade(*g, 1, 0.25f).SetUnscaled();
        },
        this)
        .SetUnscaled();
}

// Takes back only the click listeners; a reveal already on its way is not cancelled.
void ButtonYesNoRewarded::OnDisable() {
    if (Engine::Button* no = noButton.Get()) no->onClick.Remove(noListener_);
    if (RewardedButton* yes = yesButton.Get()) {
        yes->OnClickBeforeRewarded.Remove(yesBeforeListener_);
        yes->OnClickAfterRewarded.Remove(yesAfterListener_);
    }
    noListener_ = yesBeforeListener_ = yesAfterListener_ = 0;
}

void ButtonYesNoRewarded::Bind(Engine::TypeBuilder<ButtonYesNoRewarded>& b) {
    // The vectors of wired calls, not the Event members, are registered under the event names, so
    // scene data for "OnNo" lands in onNoCalls.
    b.Field("noButtonCanvasGroup", &ButtonYesNoRewarded::noButtonCanvasGroup)
        .Field("noButtonDelay", &ButtonYesNoRewarded::noButtonDelay)
        .Field("OnNo", &ButtonYesNoRewarded::onNoCalls)
        .Field("OnYesBeforeRewarded", &ButtonYesNoRewarded::onYesBeforeRewardedCalls)
        .Field("OnYesAfterRewarded", &ButtonYesNoRewarded::onYesAfterRewardedCalls)
        .Field("noButton", &ButtonYesNoRewarded::noButton)
        .Field("yesButton", &ButtonYesNoRewarded::yesButton)
        .Method("OnClickNo", &ButtonYesNoRewarded::OnClickNo)
        .Method("OnClickYesBeforeRewarded", &ButtonYesNoRewarded::OnClickYesBeforeRewarded)
        .Method("OnClickYesAfterRewarded", &ButtonYesNoRewarded::OnClickYesAfterRewarded, {"_value"});
}

} // namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons
