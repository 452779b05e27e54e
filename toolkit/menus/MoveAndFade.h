#pragma once
// Two tracks on the unscaled clock, each with its own delay, duration and curve: the body's alpha
// (clamped) and its anchored position (in body sizes, not clamped). Before its delay a track keeps
// its start value; after its duration, its end value.
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "toolkit/menus/Transition.h"

#include <algorithm>

namespace VorplexTools::Menus {

struct MoveFadeProperties {
    static void Bind(Engine::TypeBuilder<MoveFadeProperties>& b);
    float FromAlpha = 0;
    float ToAlpha = 1;
    float FadeDelay = 0;
    float FadeDuration = 0.25f;
    Engine::AnimationCurve FadeCurve;
    float MoveDelay = 0;
    float MoveDuration = 0.25f;
    Engine::AnimationCurve MoveCurve;
    Engine::Vector2 FromPosition{0, 0};
    Engine::Vector2 ToPosition{0, 0};

    float TotalDuration() const { return std::max(FadeDelay + FadeDuration, MoveDelay + MoveDuration); }
};

class MoveAndFade : public Transition {
public:
    static void Bind(Engine::TypeBuilder<MoveAndFade>& b);
    MoveAndFade() = default;
    explicit MoveAndFade(MoveFadeProperties properties) : _moveFadeProperties(std::move(properties)) {}

    const MoveFadeProperties& Properties() const { return _moveFadeProperties; }

    void Play(Menu& menu, Callback callback = {}) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
    void OnLoaded() override;

    static Engine::Routine MoveAndFading(Engine::Weak<Engine::RectTransform> rect,
                                         Engine::Weak<Engine::CanvasGroup> group, MoveFadeProperties p,
                                         Callback end = {});

private:
    MoveFadeProperties _moveFadeProperties;
};

} // namespace VorplexTools::Menus
