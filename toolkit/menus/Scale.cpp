/*
 * Animates the local scale of a menu's body from one size to another. Play starts the Scaling
 * routine on the body's object, and the routine sets the scale every frame until the duration is
 * over, then calls back. SetToFrom and SetToTo stop any run and set one end directly.
 */
#include "toolkit/menus/Scale.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/time/Clock.h"
#include "toolkit/menus/Menu.h"

namespace VorplexTools::Menus {

Engine::Routine Scale::Scaling(Engine::Weak<Engine::SceneObject> target, float duration,
                               Engine::AnimationCurve curve, Engine::Vector3 from, Engine::Vector3 to,
                               Callback end) {
    const double start = Engine::Time::UnscaledTime();
    auto apply = [&target](Engine::Vector3 s) {
        // The object is looked up at every step, so if it is destroyed midway the routine only
        // stops scaling and still finishes.
        if (auto* o = target.Get()) o->GetTransform().SetLocalScale(s);
    };
    apply(from);
    while (Engine::Time::UnscaledTime() < start + duration) {
        const float t = static_cast<float>((Engine::Time::UnscaledTime() - start) / duration);
        // Halfway along an eased value of 0.5, going from 0 to 1 gives 0.5 on each axis.
        apply(from + (to - from) * Ease(curve, t));
        co_await Engine::NextFrame{};
    }
    // Needed for an exact finish, and with a zero duration it is the step that sets the end scale,
    // as the loop never runs.
    apply(to);
    Engine::Invoke(end);
}

void Scale::Play(Menu& menu, Callback callback) {
    Run(menu, Scaling(BodyObject(menu), _duration, _curve, _from, _to, callback), callback);
}

void Scale::SetToFrom(Menu& menu) {
    // Must precede the assignment, or a running routine would replace the scale on its next frame.
    Stop(menu);
    if (auto* o = BodyObject(menu)) o->GetTransform().SetLocalScale(_from);
}

void Scale::SetToTo(Menu& menu) {
    Stop(menu);
    if (auto* o = BodyObject(menu)) o->GetTransform().SetLocalScale(_to);
}

void Scale::Bind(Engine::TypeBuilder<Scale>& b) {
    b.Base<Transition>()
        .Field("_duration", &Scale::_duration)
        .Field("_curve", &Scale::_curve)
        .Field("_from", &Scale::_from)
        .Field("_to", &Scale::_to);
}

} // namespace VorplexTools::Menus
