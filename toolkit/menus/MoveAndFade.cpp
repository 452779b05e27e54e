/*
 * Plays a fade and a move of the menu's body side by side, timed from one shared start. Play hands
 * the body's rectangle, its canvas group and a copy of the properties to the MoveAndFading
 * routine, which runs until the later track has finished. SetToFrom and SetToTo stop any run and
 * apply one end of both tracks at once.
 */
#include "toolkit/menus/MoveAndFade.h"

#include "platform/reflection/Reflection.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/menus/Menu.h"
#include "toolkit/menus/Move.h"

namespace VorplexTools::Menus {

// The properties are taken by value, so changing the asset during a run does not affect that run.
// Both targets are weak and checked at each use: if one is gone, the other track carries on, and
// the end callback still runs after the full time.
Engine::Routine MoveAndFade::MoveAndFading(Engine::Weak<Engine::RectTransform> rect,
                                           Engine::Weak<Engine::CanvasGroup> group, MoveFadeProperties p,
                                           Callback end) {
    const double start = Engine::Time::UnscaledTime();
    const double fadeStart = start + p.FadeDelay;
    const double moveStart = start + p.MoveDelay;
    auto alpha = [&group](float a) {
        if (auto* g = group.Get()) g->SetAlpha(a);
    };
    auto place = [&rect](Engine::Vector2 v) {
        if (auto* rt = rect.Get()) rt->SetAnchoredPosition(v);
    };
    // Both ends are measured once, before the first wait, so a body resized during the move keeps
    // heading for the position computed at the start.
    const Engine::Vector2 from = Move::InBodySizes(rect.Get(), p.FromPosition);
    const Engine::Vector2 to = Move::InBodySizes(rect.Get(), p.ToPosition);
    // The start values are applied even when both delays are above zero, so the body does not show
    // its old state while waiting.
    alpha(p.FromAlpha);
    place(from);
    // The loop lasts as long as the longer track. With a fade of 0.25 s and a move of 0.3 s
    // delayed by 0.1 s, it runs for 0.4 s, and the alpha holds its end value for the last 0.15 s.
    while (Engine::Time::UnscaledTime() < start + p.TotalDuration()) {
        const double now = Engine::Time::UnscaledTime();
        alpha(p.FromAlpha +
              (p.ToAlpha - p.FromAlpha) * TrackProgress(now, fadeStart, p.FadeDuration, p.FadeCurve, true));
        // With a body 400 wide moving from (1, 0) to (0, 0), a progress of 0.25 gives x = 400 + (0
        // - 400) * 0.25 = 300.
        place(from + (to - from) * TrackProgress(now, moveStart, p.MoveDuration, p.MoveCurve, false));
        co_await Engine::NextFrame{};
    }
    // Sets the exact end values, as the last pass of the loop ran before the total time was
    // reached.
    alpha(p.ToAlpha);
    place(to);
    Engine::Invoke(end);
}

// Checks the four times that TotalDuration and the tracks are computed from, each under its path
// within the asset. Alphas and positions are not checked.
void MoveAndFade::OnLoaded() {
    CheckDuration("_moveFadeProperties.FadeDelay", _moveFadeProperties.FadeDelay);
    CheckDuration("_moveFadeProperties.FadeDuration", _moveFadeProperties.FadeDuration);
    CheckDuration("_moveFadeProperties.MoveDelay", _moveFadeProperties.MoveDelay);
    CheckDuration("_moveFadeProperties.MoveDuration", _moveFadeProperties.MoveDuration);
}

void MoveAndFade::Play(Menu& menu, Callback callback) {
    Run(menu, MoveAndFading(BodyRect(menu), BodyGroup(menu), _moveFadeProperties, callback), callback);
}

void MoveAndFade::SetToFrom(Menu& menu) {
    Stop(menu);
    if (auto* rt = BodyRect(menu))
        rt->SetAnchoredPosition(Move::InBodySizes(rt, _moveFadeProperties.FromPosition));
    // The group is handled apart from the rectangle, so a body with only one of them still gets
    // that half of the state.
    if (auto* g = BodyGroup(menu)) g->SetAlpha(_moveFadeProperties.FromAlpha);
}

void MoveAndFade::SetToTo(Menu& menu) {
    Stop(menu);
    if (auto* rt = BodyRect(menu))
        rt->SetAnchoredPosition(Move::InBodySizes(rt, _moveFadeProperties.ToPosition));
    if (auto* g = BodyGroup(menu)) g->SetAlpha(_moveFadeProperties.ToAlpha);
}

void MoveFadeProperties::Bind(Engine::TypeBuilder<MoveFadeProperties>& b) {
    b.Field("FromAlpha", &MoveFadeProperties::FromAlpha)
        .Field("ToAlpha", &MoveFadeProperties::ToAlpha)
        .Field("FadeDelay", &MoveFadeProperties::FadeDelay)
        .Field("FadeDuration", &MoveFadeProperties::FadeDuration)
        .Field("FadeCurve", &MoveFadeProperties::FadeCurve)
        .Field("MoveDelay", &MoveFadeProperties::MoveDelay)
        .Field("MoveDuration", &MoveFadeProperties::MoveDuration)
        .Field("MoveCurve", &MoveFadeProperties::MoveCurve)
        .Field("FromPosition", &MoveFadeProperties::FromPosition)
        .Field("ToPosition", &MoveFadeProperties::ToPosition);
}

void MoveAndFade::Bind(Engine::TypeBuilder<MoveAndFade>& b) {
    b.Base<Transition>().Field("_moveFadeProperties", &MoveAndFade::_moveFadeProperties);
}

} // namespace VorplexTools::Menus
