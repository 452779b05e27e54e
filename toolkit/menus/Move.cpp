/*
 * Slides a menu's body between two positions given in body sizes. Play starts the Moving routine,
 * which converts both ends to anchored positions once and then steps the body each frame until the
 * time is up. SetToFrom and SetToTo stop any run and jump straight to an end.
 */
#include "toolkit/menus/Move.h"

#include "platform/reflection/Reflection.h"
#include "platform/time/Clock.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/menus/Menu.h"

namespace VorplexTools::Menus {

Engine::Vector2 Move::InBodySizes(const Engine::RectTransform* body, Engine::Vector2 fraction) {
    // Without a rectangle the fraction comes back unscaled. With one, a 400 by 800 body turns (1,
    // 0) into (400, 0).
    if (!body) return fraction;
    return fraction * body->Size();
}

Engine::Routine Move::Moving(Engine::Weak<Engine::RectTransform> target, float duration,
                             Engine::AnimationCurve curve, Engine::Vector2 from, Engine::Vector2 to,
                             Callback end) {
    const double start = Engine::Time::UnscaledTime();
    const Engine::Vector2 a = InBodySizes(target.Get(), from);
    const Engine::Vector2 b = InBodySizes(target.Get(), to);
    // Capturing by reference is valid across frames, since target is a by-value parameter and
    // lives in the coroutine's own frame.
    auto place = [&target](Engine::Vector2 p) {
        if (auto* rt = target.Get()) rt->SetAnchoredPosition(p);
    };
    place(a);
    // A zero duration skips the loop, which also avoids dividing by zero: the body lands on the
    // end position and the callback runs without waiting a frame.
    while (Engine::Time::UnscaledTime() < start + duration) {
        const float t = static_cast<float>((Engine::Time::UnscaledTime() - start) / duration);
        place(a + (b - a) * Ease(curve, t));
        co_await Engine::NextFrame{};
    }
    // The last step in the loop falls short of the full time, so the exact end is set here.
    place(b);
    Engine::Invoke(end);
}

void Move::Play(Menu& menu, Callback callback) {
    Run(menu, Moving(BodyRect(menu), _duration, _curve, _from, _to, callback), callback);
}

void Move::SetToFrom(Menu& menu) {
    // Stopping comes first, because a routine still stepping would overwrite this position on its
    // next frame.
    Stop(menu);
    if (auto* rt = BodyRect(menu)) rt->SetAnchoredPosition(InBodySizes(rt, _from));
}

void Move::SetToTo(Menu& menu) {
    Stop(menu);
    if (auto* rt = BodyRect(menu)) rt->SetAnchoredPosition(InBodySizes(rt, _to));
}

void Move::Bind(Engine::TypeBuilder<Move>& b) {
    b.Base<Transition>()
        .Field("_duration", &Move::_duration)
        .Field("_curve", &Move::_curve)
        .Field("_from", &Move::_from)
        .Field("_to", &Move::_to);
}

} // namespace VorplexTools::Menus
