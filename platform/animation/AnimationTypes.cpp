/*
 * Registers the animation types by asking the registry for a builder under a short and a qualified
 * name and passing it to the type's Bind. The enums use free Bind functions, since an enum cannot
 * have a static member of its own.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void RegisterPlatformAnimationTypes(Registry& r) {
    Keyframe::Bind(r.Record<Keyframe>("Keyframe", "Engine.Keyframe"));
    Bind(r.Enum<WrapMode>("WrapMode", "Engine.WrapMode"));
    AnimationCurve::Bind(r.Record<AnimationCurve>("AnimationCurve", "Engine.AnimationCurve"));
    Bind(r.Enum<AnimatorParameterType>("AnimatorParameterType", "Engine.AnimatorParameterType"));
    AnimatorParameter::Bind(r.Record<AnimatorParameter>("AnimatorParameter", "Engine.AnimatorParameter"));
    AnimationController::Bind(
        r.Component<AnimationController>("AnimationController", "Engine.AnimationController"));
}

} // namespace Engine
