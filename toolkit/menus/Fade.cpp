/*
 * Moves a canvas group's alpha from one value to another in a routine that steps once per frame.
 * Play starts that routine, while SetToFrom and SetToTo stop it and write an end value directly.
 * The group is held weakly and checked at each write, so the routine still reaches its end
 * callback if the group is destroyed midway.
 */
#include "toolkit/menus/Fade.h"

#include "platform/reflection/Reflection.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "toolkit/menus/Menu.h"

#include <algorithm>

namespace VorplexTools::Menus {

namespace {
void SetAlpha(const Engine::Weak<Engine::CanvasGroup>& g, float a) {
    if (auto* group = g.Get()) group->SetAlpha(a);
}
} // namespace

Engine::Routine Fade::Fading(Engine::Weak<Engine::CanvasGroup> target, float duration, float fromAlpha,
                             float toAlpha, Engine::AnimationCurve curve, Callback end) {
    const double start = Engine::Time::UnscaledTime();
    SetAlpha(target, fromAlpha);
    while (Engine::Time::UnscaledTime() < start + duration) {
        const float t = static_cast<float>((Engine::Time::UnscaledTime() - start) / duration);
        // For a fade from 0 to 1 over 0.25 s, 0.1 s gives t = 0.4, and alpha 0.4 if the curve
        // leaves t unchanged.
        SetAlpha(target, fromAlpha + (toAlpha - fromAlpha) * std::clamp(Ease(curve, t), 0.0f, 1.0f));
        co_await Engine::NextFrame{};
    }
    // The loop ends on time, before t reaches 1, so this write sets the exact end value. A zero
    // duration skips the loop, and with it the division, and lands here at once.
    SetAlpha(target, toAlpha);
    Engine::Invoke(end);
}

void Fade::Play(Menu& menu, Callback callback) {
    Run(menu, Fading(BodyGroup(menu), _duration, _fromAlpha, _toAlpha, _curve, callback), callback);
}

void Fade::SetToFrom(Menu& menu) {
    // Stopping comes first, because a fade still running would overwrite the alpha on its next
    // step.
    Stop(menu);
    SetAlpha(BodyGroup(menu), _fromAlpha);
}

void Fade::SetToTo(Menu& menu) {
    Stop(menu);
    SetAlpha(BodyGroup(menu), _toAlpha);
}

void Fade::Bind(Engine::TypeBuilder<Fade>& b) {
    b.Base<Transition>()
        .Field("_duration", &Fade::_duration)
        .Field("_fromAlpha", &Fade::_fromAlpha)
        .Field("_toAlpha", &Fade::_toAlpha)
        .Field("_curve", &Fade::_curve);
}

} // namespace VorplexTools::Menus
