/*
 * Fades and scales a menu's body at the same time, each track with its own delay and length. Play
 * passes the body's object, its canvas group and a copy of the properties to the Poping routine,
 * which steps both tracks every frame and then calls back. SetToFrom and SetToTo stop any run and
 * apply one end state directly.
 */
#include "toolkit/menus/Pop.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "toolkit/menus/Menu.h"

namespace VorplexTools::Menus {

// The parameters are held by value in the coroutine's frame, which keeps the reference captures
// below valid after each wait. A target that disappears midway is skipped, and the run still lasts
// its full time and calls back.
Engine::Routine Pop::Poping(Engine::Weak<Engine::SceneObject> target, Engine::Weak<Engine::CanvasGroup> group,
                            PopProperties p, Callback end) {
    const double start = Engine::Time::UnscaledTime();
    // Both delays count from the same start, so the tracks overlap and neither waits for the
    // other.
    const double fadeStart = start + p.FadeDelay;
    const double scaleStart = start + p.ScaleDelay;
    auto alpha = [&group](float a) {
        if (auto* g = group.Get()) g->SetAlpha(a);
    };
    auto scale = [&target](Engine::Vector3 s) {
        if (auto* o = target.Get()) o->GetTransform().SetLocalScale(s);
    };
    // Applied before any delay has passed, so the body takes its start look at once.
    alpha(p.FromAlpha);
    scale(p.FromScale);
    // When all four times are zero the loop is skipped: the body goes straight to its end state
    // and the callback follows without waiting a frame.
    while (Engine::Time::UnscaledTime() < start + p.TotalDuration()) {
        const double now = Engine::Time::UnscaledTime();
        alpha(p.FromAlpha +
              (p.ToAlpha - p.FromAlpha) * TrackProgress(now, fadeStart, p.FadeDuration, p.FadeCurve, true));
        // Only the alpha track asks for clamping. Going from scale 0 to 1, a curve value of 1.1
        // gives 1.1 here, larger than the end size.
        scale(p.FromScale + (p.ToScale - p.FromScale) *
                                TrackProgress(now, scaleStart, p.ScaleDuration, p.ScaleCurve, false));
        co_await Engine::NextFrame{};
    }
    // Brings both tracks to their exact end, whatever value the curves gave on the last pass.
    alpha(p.ToAlpha);
    scale(p.ToScale);
    Engine::Invoke(end);
}

void Pop::OnLoaded() {
    CheckDuration("_popProperties.FadeDelay", _popProperties.FadeDelay);
    CheckDuration("_popProperties.FadeDuration", _popProperties.FadeDuration);
    CheckDuration("_popProperties.ScaleDelay", _popProperties.ScaleDelay);
    CheckDuration("_popProperties.ScaleDuration", _popProperties.ScaleDuration);
}

void Pop::Play(Menu& menu, Callback callback) {
    // The callback is passed twice: to the routine, which invokes it on finishing, and to Run
    // itself.
    Run(menu, Poping(BodyObject(menu), BodyGroup(menu), _popProperties, callback), callback);
}

void Pop::SetToFrom(Menu& menu) {
    // A run still in progress would overwrite the values set below on its next frame, so it is
    // stopped first.
    Stop(menu);
    if (auto* o = BodyObject(menu)) o->GetTransform().SetLocalScale(_popProperties.FromScale);
    if (auto* g = BodyGroup(menu)) g->SetAlpha(_popProperties.FromAlpha);
}

void Pop::SetToTo(Menu& menu) {
    Stop(menu);
    if (auto* o = BodyObject(menu)) o->GetTransform().SetLocalScale(_popProperties.ToScale);
    if (auto* g = BodyGroup(menu)) g->SetAlpha(_popProperties.ToAlpha);
}

void PopProperties::Bind(Engine::TypeBuilder<PopProperties>& b) {
    b.Field("FromAlpha", &PopProperties::FromAlpha)
        .Field("ToAlpha", &PopProperties::ToAlpha)
        .Field("FadeDelay", &PopProperties::FadeDelay)
        .Field("FadeDuration", &PopProperties::FadeDuration)
        .Field("FadeCurve", &PopProperties::FadeCurve)
        .Field("ScaleDelay", &PopProperties::ScaleDelay)
        .Field("ScaleDuration", &PopProperties::ScaleDuration)
        .Field("ScaleCurve", &PopProperties::ScaleCurve)
        .Field("FromScale", &PopProperties::FromScale)
        .Field("ToScale", &PopProperties::ToScale);
}

void Pop::Bind(Engine::TypeBuilder<Pop>& b) {
    b.Base<Transition>().Field("_popProperties", &Pop::_popProperties);
}

} // namespace VorplexTools::Menus
