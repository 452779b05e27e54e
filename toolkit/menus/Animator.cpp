/*
 * Plays a menu transition by writing one parameter to an animation controller and then waiting out
 * a fixed time. Play finds the controller, writes the value that parameterType selects and hands a
 * waiting routine to Run. Nothing here reads the controller's progress, so the end of the
 * transition depends on duration alone.
 */
#include "toolkit/menus/Animator.h"

#include "platform/animation/AnimationController.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "toolkit/menus/Menu.h"
#include "toolkit/menus/Wait.h"

namespace VorplexTools::Menus {

void Animator::Play(Menu& menu, Callback callback) {
    Engine::AnimationController* controller = nullptr;
    // The search stops at the first usable controller, and any further ones keep their parameters
    // unchanged.
    for (auto* c : menu.Owner().GetComponentsInChildren<Engine::AnimationController>())
        if (c->IsActiveAndEnabled()) {
            controller = c;
            break;
        }
    if (controller) {
        switch (parameterType) {
        case ParameterTypes::Float:
            controller->SetFloat(parameterName, parameterValueFloat);
            break;
        case ParameterTypes::Int:
            controller->SetInteger(parameterName, parameterValueInt);
            break;
        case ParameterTypes::Bool:
            controller->SetBool(parameterName, parameterValueBool);
            break;
        // A trigger carries no value, so none of the parameterValue fields is read here.
        case ParameterTypes::Trigger:
            controller->SetTrigger(parameterName);
            break;
        }
    }
    // Reached with or without a controller, so a menu that lacks one still goes through its timed
    // wait.
    Run(menu, Wait::Waiting(duration, callback), callback);
}

void Animator::Bind(Engine::TypeBuilder<Animator::ParameterTypes>& b) {
    b.Value("Float", Animator::ParameterTypes::Float)
        .Value("Int", Animator::ParameterTypes::Int)
        .Value("Bool", Animator::ParameterTypes::Bool)
        .Value("Trigger", Animator::ParameterTypes::Trigger);
}

void Animator::Bind(Engine::TypeBuilder<Animator>& b) {
    b.Base<Transition>()
        .Field("duration", &Animator::duration)
        .Field("parameterType", &Animator::parameterType)
        .Field("parameterName", &Animator::parameterName)
        .Field("parameterValueFloat", &Animator::parameterValueFloat)
        .Field("parameterValueInt", &Animator::parameterValueInt)
        .Field("parameterValueBool", &Animator::parameterValueBool);
}

} // namespace VorplexTools::Menus
