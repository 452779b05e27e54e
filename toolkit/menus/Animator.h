#pragma once
// Sets one parameter on the first active animation controller of the menu's object or its
// descendants (when there is one), then waits `duration` seconds of game time like Wait.
#include "platform/reflection/Binding.h"
#include "toolkit/menus/Transition.h"

#include <string>

namespace VorplexTools::Menus {

class Animator : public Transition {
public:
    static void Bind(Engine::TypeBuilder<Animator>& b);
    enum class ParameterTypes { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
    static void Bind(Engine::TypeBuilder<ParameterTypes>& b);

    float duration = 0.25f;
    ParameterTypes parameterType = ParameterTypes::Trigger;
    std::string parameterName;
    float parameterValueFloat = 0;
    int parameterValueInt = 0;
    bool parameterValueBool = true;

    void Play(Menu& menu, Callback callback = {}) override;
    void SetToFrom(Menu& menu) override { Stop(menu); }
    void SetToTo(Menu& menu) override { Stop(menu); }
    void OnLoaded() override { CheckDuration("duration", duration); }
};

} // namespace VorplexTools::Menus
