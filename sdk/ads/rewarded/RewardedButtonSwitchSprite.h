#pragma once
// A rewarded button that shows one picture while a video is available and another (spinning in
// steps, if asked) while none is, and can show a radial count-down.
#include "sdk/ads/rewarded/RewardedButton.h"

#include "platform/tween/Tween.h"

namespace Engine {
class Button;
class Image;
class Sprite;
} // namespace Engine

namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons {

class RewardedButtonSwitchSprite : public RewardedButton {
public:
    enum class RotationDirections { Right = 0, Left = 1 };

    Engine::Weak<Engine::Button> button;
    Engine::Weak<Engine::Image> image;
    Engine::Sprite* spriteVideoAvailable = nullptr;
    Engine::Sprite* spriteVideoNotAvailable = nullptr;
    bool rotateVideoNotAvailable = false;
    Engine::TweenHandle rotateTweener;
    float rotateSpeed = 1; // seconds per turn
    int rotateStep = 8;    // positions per turn
    RotationDirections rotationDirection = RotationDirections::Right;
    Engine::Weak<Engine::Image> imageProgression;
    bool autoProgression = false;
    float autoProgressionDuration = 3;
    Engine::TweenHandle progressionTween;
    bool showProgression = false;

    // A count-down of `_duration` seconds on the progression image, from full to empty.
    void StartProgression(float _duration);
    void ShowProgression();

    void OnRewardedVideoAvailable() override;
    void OnRewardedVideoNotAvailable() override;

    static void Bind(Engine::TypeBuilder<RewardedButtonSwitchSprite>& b);
    static void Bind(Engine::TypeBuilder<RotationDirections>& b);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::ListenerId clickListener_ = 0;
};

} // namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons
