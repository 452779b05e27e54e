/*
 * Shows a rewarded offer as a picture that changes with availability, can spin in steps while no
 * video is ready, and can carry a fill image that drains like a countdown. On enabling, the base
 * class calls the availability handler first and OnEnabled after it, so sprite and spin are set
 * before the click listener and the countdown. Spin and countdown have one tween handle each,
 * killed before a new tween starts and again on disabling. The countdown is display only: nothing
 * is triggered here when it reaches zero.
 */
#include "sdk/ads/rewarded/RewardedButtonSwitchSprite.h"

#include "platform/reflection/Reflection.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Sprite.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "sdk/ads/rewarded/WiredCalls.h"

#include <cmath>

namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons {

void RewardedButtonSwitchSprite::OnEnabled() {
    if (Engine::Button* b = button.Get()) {
        Engine::Weak<RewardedButtonSwitchSprite> self(this);
        Engine::Weak<Engine::Button> weakButton(b);
        clickListener_ = b->onClick.Add([self, weakButton] {
            RewardedButtonSwitchSprite* s = self.Get();
            Engine::Button* clicked = weakButton.Get();
            // A scene that wires the click to OnClick itself has it run there, once.
            if (s && !(clicked && CallsMethod(clicked->onClickCalls, *s, "OnClick"))) s->OnClick();
        });
    }
    // Hides the fill unless it was asked for; autoProgression brings it back through
    // StartProgression, which turns showProgression on.
    if (!showProgression)
        if (Engine::Image* progression = imageProgression.Get()) progression->Owner().SetActive(false);
    if (autoProgression) StartProgression(autoProgressionDuration);
}

void RewardedButtonSwitchSprite::OnDisabled() {
    if (Engine::Button* b = button.Get()) b->onClick.Remove(clickListener_);
    clickListener_ = 0;
    // Overwrites the scene's value too: at the next enabling the fill is hidden unless
    // ShowProgression was called before then or autoProgression is on.
    showProgression = false;
    progressionTween.Kill();
    // A spin left running would turn a hidden button and pile up with the next one.
    rotateTweener.Kill();
}

void RewardedButtonSwitchSprite::ShowProgression() {
    // Kept even when there is no image, and before enabling, so that OnEnabled does not hide a
    // fill that was asked for early.
    showProgression = true;
    if (Engine::Image* progression = imageProgression.Get()) progression->Owner().SetActive(true);
}

void RewardedButtonSwitchSprite::StartProgression(float _duration) {
    ShowProgression();
    Engine::Image* progression = imageProgression.Get();
    if (!progression) return;
    progression->SetFillAmount(1);
    // An earlier countdown would go on writing its own value to the same image.
    progressionTween.Kill();
    Engine::Weak<Engine::Image> fill(progression);
    // Linear from 1 to 0: with _duration = 10 the fill stands at 0.6 after 4 s.
    progressionTween = Engine::Tweens::Float(
                           1, 0, _duration,
                           [fill](float v) {
                               if (Engine::Image* i = fill.Get()) i->SetFillAmount(v);
                           },
                           progression)
                           .SetEase(Engine::Ease::Linear);
}

void RewardedButtonSwitchSprite::OnRewardedVideoAvailable() {
    Engine::Image* picture = image.Get();
    if (picture) picture->sprite = spriteVideoAvailable;
    if (Engine::Button* b = button.Get()) b->interactable = true;
    // The spin stops before the rotation is reset, or its next update would turn the picture
    // again.
    rotateTweener.Kill();
    if (picture) picture->GetTransform().SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
}

void RewardedButtonSwitchSprite::OnRewardedVideoNotAvailable() {
    // rotateStep is the number of stops in a turn: 12 gives 30 degrees each. Zero or less counts
    // as 1, which avoids a division by zero and makes the step a whole turn, so the picture looks
    // still.
    const float step = 360.0f / static_cast<float>(rotateStep > 0 ? rotateStep : 1);
    Engine::Image* picture = image.Get();
    if (picture) picture->sprite = spriteVideoNotAvailable;
    if (Engine::Button* b = button.Get()) b->interactable = false;
    // The unavailable look is already in place by now; only the spin is optional.
    if (!rotateVideoNotAvailable || !picture) return;
    // One spin at a time, however often availability is lost.
    rotateTweener.Kill();
    const float turn = rotationDirection == RotationDirections::Right ? 360.0f : -360.0f;
    Engine::Weak<Engine::Image> spun(picture);
    // rotateSpeed is passed as the tween's duration, so it is the time one full turn takes and a
    // larger value spins slower.
    rotateTweener = Engine::Tweens::Float(
                        0, turn, rotateSpeed,
                        [spun, step](float v) {
                            // Snaps the smooth angle to a step: with step = 30, v = 100 gives
                            // floor 3 and 90 degrees. Turning Left, floor rounds away from zero,
                            // so v = -100 gives -4 and -120 degrees.
                            if (Engine::Image* i = spun.Get())
                                i->GetTransform().SetLocalEulerAngles({0, 0, step * std::floor(v / step)});
                        },
                        picture)
                        .SetEase(Engine::Ease::Linear)
                        .SetLoops(-1, Engine::LoopType::Incremental);
}

void RewardedButtonSwitchSprite::Bind(Engine::TypeBuilder<RotationDirections>& b) {
    b.Value("Right", RotationDirections::Right).Value("Left", RotationDirections::Left);
}

// Lists only this class's own members; the placement, the click events and OnClick are registered
// by RewardedButton.
void RewardedButtonSwitchSprite::Bind(Engine::TypeBuilder<RewardedButtonSwitchSprite>& b) {
    b.Base<RewardedButton>()
        .Field("button", &RewardedButtonSwitchSprite::button)
        .Field("image", &RewardedButtonSwitchSprite::image)
        .Field("spriteVideoAvailable", &RewardedButtonSwitchSprite::spriteVideoAvailable)
        .Field("spriteVideoNotAvailable", &RewardedButtonSwitchSprite::spriteVideoNotAvailable)
        .Field("rotateVideoNotAvailable", &RewardedButtonSwitchSprite::rotateVideoNotAvailable)
        .Field("rotateSpeed", &RewardedButtonSwitchSprite::rotateSpeed)
        .Field("rotateStep", &RewardedButtonSwitchSprite::rotateStep)
        .Field("rotationDirection", &RewardedButtonSwitchSprite::rotationDirection)
        .Field("imageProgression", &RewardedButtonSwitchSprite::imageProgression)
        .Field("autoProgression", &RewardedButtonSwitchSprite::autoProgression)
        .Field("autoProgressionDuration", &RewardedButtonSwitchSprite::autoProgressionDuration)
        .Field("showProgression", &RewardedButtonSwitchSprite::showProgression)
        .Method("StartProgression", &RewardedButtonSwitchSprite::StartProgression, {"_duration"})
        .Method("ShowProgression", &RewardedButtonSwitchSprite::ShowProgression);
}

} // namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons
