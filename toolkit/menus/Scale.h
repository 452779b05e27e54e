/*
 * Declares a transition made of one duration, one curve and two scales. The virtual methods act on
 * a menu, while the static Scaling routine works on any scene object and needs no Scale instance.
 */
#pragma once
// Scales the body's transform (local scale, per axis), on the unscaled clock. Not clamped: a curve
// may overshoot.
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "toolkit/menus/Transition.h"

namespace VorplexTools::Menus {

class Scale : public Transition {
public:
    static void Bind(Engine::TypeBuilder<Scale>& b);
    Scale() = default;
    Scale(float duration, Engine::Vector3 from, Engine::Vector3 to, Engine::AnimationCurve curve = {})
        : _duration(duration), _curve(std::move(curve)), _from(from), _to(to) {}

    void Play(Menu& menu, Callback callback = {}) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
    // Only the duration is checked after loading; the scales are used as given, negative ones
    // included.
    void OnLoaded() override { CheckDuration("_duration", _duration); }

    // Takes a weak target because the object may be destroyed while the routine waits between
    // frames.
    static Engine::Routine Scaling(Engine::Weak<Engine::SceneObject> target, float duration,
                                   Engine::AnimationCurve curve, Engine::Vector3 from, Engine::Vector3 to,
                                   Callback end = {});

private:
    float _duration = 0.25f;
    Engine::AnimationCurve _curve;
    // Both ends default to zero, unlike the scales in PopProperties, so an asset needs at least
    // its end scale set for the body to be visible.
    Engine::Vector3 _from{0, 0, 0};
    Engine::Vector3 _to{0, 0, 0};
};

} // namespace VorplexTools::Menus
