#pragma once
// Changes nothing on the menu: waits `duration` seconds of game time (so a time scale of 0 holds it).
#include "platform/reflection/Binding.h"
#include "toolkit/menus/Transition.h"

namespace VorplexTools::Menus {

class Wait : public Transition {
public:
    static void Bind(Engine::TypeBuilder<Wait>& b);
    Wait() = default;
    explicit Wait(float d) : duration(d) {}

    float duration = 0.25f;

    void Play(Menu& menu, Callback callback = {}) override;
    void SetToFrom(Menu& menu) override { Stop(menu); }
    void SetToTo(Menu& menu) override { Stop(menu); }
    void OnLoaded() override { CheckDuration("duration", duration); }

    static Engine::Routine Waiting(float duration, Callback end = {});
};

} // namespace VorplexTools::Menus
