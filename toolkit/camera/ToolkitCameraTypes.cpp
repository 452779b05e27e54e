/*
 * Fills the registry with the camera toolkit's types. Each Enum, Asset or Component call takes a
 * short name and a full dotted name and gives a builder, which the type's own Bind fills with its
 * values or fields. The types this toolkit builds on are registered first.
 */
#include "toolkit/camera/ToolkitCameraTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/reflection/Reflection.h"
#include "toolkit/camera/CameraManager.h"
#include "toolkit/camera/ManagedCameraKinds.h"
#include "toolkit/camera/Shake.h"
#include "toolkit/camera/Transition.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"

namespace VorplexTools {

void RegisterToolkitCameraTypes(Engine::Registry& r) {
    using namespace VorplexTools::CameraManager;
    // These three come first, because types below have fields of platform types, such as the curve
    // in Transition and the camera references in the managed cameras.
    RegisterToolkitSingletonsTypes(r);
    Engine::RegisterPlatformAnimationTypes(r);
    Engine::RegisterPlatformCameraTypes(r);
    Transition::Bind(r.Enum<Transition::UpdateDurationTypes>(
        "UpdateDurationTypes", "VorplexTools.CameraManager.Transition.UpdateDurationTypes"));
    Transition::Bind(r.Asset<Transition>("Transition", "VorplexTools.CameraManager.Transition"));
    // Before the kinds below, whose Bind methods name ManagedCamera as their base.
    ManagedCamera::Bind(
        r.Component<ManagedCamera>("ManagedCamera", "VorplexTools.CameraManager.ManagedCamera"));
    ManagedVirtualCamera::Bind(r.Component<ManagedVirtualCamera>(
        "ManagedVirtualCamera", "VorplexTools.CameraManager.ManagedVirtualCamera"));
    ManagedFreeLook::Bind(
        r.Component<ManagedFreeLook>("ManagedFreeLook", "VorplexTools.CameraManager.ManagedFreeLook"));
    ManagedClearShot::Bind(
        r.Component<ManagedClearShot>("ManagedClearShot", "VorplexTools.CameraManager.ManagedClearShot"));
    ManagedMixingCamera::Bind(r.Component<ManagedMixingCamera>(
        "ManagedMixingCamera", "VorplexTools.CameraManager.ManagedMixingCamera"));
    ManagedStateDrivenCamera::Bind(r.Component<ManagedStateDrivenCamera>(
        "ManagedStateDrivenCamera", "VorplexTools.CameraManager.ManagedStateDrivenCamera"));
    ManagedBlendListCamera::Bind(r.Component<ManagedBlendListCamera>(
        "ManagedBlendListCamera", "VorplexTools.CameraManager.ManagedBlendListCamera"));
    // Spelled in full: under the using-directive a bare CameraManager names the class and its namespace.
    using Manager = VorplexTools::CameraManager::CameraManager;
    Manager::Bind(r.Component<Manager>("CameraManager", "VorplexTools.CameraManager.CameraManager"));
    // Both enums precede Shake, which has a field of each; the builder's type picks the Bind
    // overload.
    Shake::Bind(r.Enum<Shake::SmoothTypes>("SmoothTypes", "VorplexTools.CameraManager.Shake.SmoothTypes"));
    Shake::Bind(r.Enum<Shake::NoiseTypes>("NoiseTypes", "VorplexTools.CameraManager.Shake.NoiseTypes"));
    Shake::Bind(r.Asset<Shake>("Shake", "VorplexTools.CameraManager.Shake"));
}

} // namespace VorplexTools
