#pragma once
// Moves the body's anchored position, on the unscaled clock. Positions are in body sizes: x times
// the body rectangle's width, y times its height, measured when the move starts (or when SetToFrom /
// SetToTo is called); (1, 0) is one full width to the right. Not clamped: a curve may overshoot.
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "toolkit/menus/Transition.h"

namespace VorplexTools::Menus {

class Move : public Transition {
public:
    static void Bind(Engine::TypeBuilder<Move>& b);
    Move() = default;
    Move(float duration, Engine::Vector2 from, Engine::Vector2 to, Engine::AnimationCurve curve = {})
        : _duration(duration), _curve(std::move(curve)), _from(from), _to(to) {}

    void Play(Menu& menu, Callback callback = {}) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
    void OnLoaded() override { CheckDuration("_duration", _duration); }

    static Engine::Routine Moving(Engine::Weak<Engine::RectTransform> target, float duration,
                                  Engine::AnimationCurve curve, Engine::Vector2 from, Engine::Vector2 to,
                                  Callback end = {});

    // A position in body sizes as an anchored position of `body`.
    static Engine::Vector2 InBodySizes(const Engine::RectTransform* body, Engine::Vector2 fraction);

private:
    float _duration = 0.25f;
    Engine::AnimationCurve _curve;
    Engine::Vector2 _from{0, 0};
    Engine::Vector2 _to{0, 0};
};

} // namespace VorplexTools::Menus
