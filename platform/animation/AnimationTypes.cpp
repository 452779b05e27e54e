#include "platform/animation/AnimationTypes.h"

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void RegisterPlatformAnimationTypes(Registry& r) {
    r.Record<Keyframe>("Keyframe", "Engine.Keyframe")
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
    r.Enum<WrapMode>("WrapMode", "Engine.WrapMode")
        .Value("Clamp", WrapMode::Clamp)
        .Value("Loop", WrapMode::Loop)
        .Value("PingPong", WrapMode::PingPong);
    r.Record<AnimationCurve>("AnimationCurve", "Engine.AnimationCurve")
        .Field("keys", &AnimationCurve::keys)
        .Field("preWrapMode", &AnimationCurve::preWrapMode)
        .Field("postWrapMode", &AnimationCurve::postWrapMode);

    r.Enum<AnimatorParameterType>("AnimatorParameterType", "Engine.AnimatorParameterType")
        .Value("Float", AnimatorParameterType::Float)
        .Value("Int", AnimatorParameterType::Int)
        .Value("Bool", AnimatorParameterType::Bool)
        .Value("Trigger", AnimatorParameterType::Trigger);
    r.Record<AnimatorParameter>("AnimatorParameter", "Engine.AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
    r.Component<AnimationController>("AnimationController", "Engine.AnimationController")
        .Field("parameters", &AnimationController::parameters)
        .Field("speed", &AnimationController::speed)
        .Method("SetTrigger", &AnimationController::SetTrigger, {"name"});
}

} // namespace Engine
