#pragma once
// Fades the alpha of the body's canvas group, on the unscaled clock. The eased fraction is clamped,
// so a curve that overshoots never takes the alpha past its end values.
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "toolkit/menus/Transition.h"

namespace VorplexTools::Menus {

class Fade : public Transition {
public:
    static void Bind(Engine::TypeBuilder<Fade>& b);
    Fade() = default;
    Fade(float duration, float fromAlpha, float toAlpha, Engine::AnimationCurve curve = {})
        : _duration(duration), _fromAlpha(fromAlpha), _toAlpha(toAlpha), _curve(std::move(curve)) {}

    void Play(Menu& menu, Callback callback = {}) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
    void OnLoaded() override { CheckDuration("_duration", _duration); }

    static Engine::Routine Fading(Engine::Weak<Engine::CanvasGroup> target, float duration, float fromAlpha,
                                  float toAlpha, Engine::AnimationCurve curve = {}, Callback end = {});

private:
    float _duration = 0.25f;
    float _fromAlpha = 0;
    float _toAlpha = 1;
    Engine::AnimationCurve _curve;
};

} // namespace VorplexTools::Menus
