#pragma once
// Two tracks on the unscaled clock, each with its own delay, duration and curve: the body's alpha
// (clamped) and its local scale (not clamped, so a curve can make it pop past its end size).
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "toolkit/menus/Transition.h"

#include <algorithm>

namespace VorplexTools::Menus {

struct PopProperties {
    static void Bind(Engine::TypeBuilder<PopProperties>& b);
    float FromAlpha = 0;
    float ToAlpha = 1;
    float FadeDelay = 0;
    float FadeDuration = 0.25f;
    Engine::AnimationCurve FadeCurve;
    float ScaleDelay = 0;
    float ScaleDuration = 0.25f;
    Engine::AnimationCurve ScaleCurve;
    Engine::Vector3 FromScale{0, 0, 0};
    Engine::Vector3 ToScale{1, 1, 1};

    float TotalDuration() const { return std::max(FadeDelay + FadeDuration, ScaleDelay + ScaleDuration); }
};

class Pop : public Transition {
public:
    static void Bind(Engine::TypeBuilder<Pop>& b);
    Pop() = default;
    explicit Pop(PopProperties properties) : _popProperties(std::move(properties)) {}

    const PopProperties& Properties() const { return _popProperties; }

    void Play(Menu& menu, Callback callback = {}) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
    void OnLoaded() override;

    static Engine::Routine Poping(Engine::Weak<Engine::SceneObject> target,
                                  Engine::Weak<Engine::CanvasGroup> group, PopProperties p,
                                  Callback end = {});

private:
    PopProperties _popProperties;
};

} // namespace VorplexTools::Menus
