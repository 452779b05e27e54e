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
    RegisterToolkitSingletonsTypes(r);
    Engine::RegisterPlatformAnimationTypes(r);
    Engine::RegisterPlatformCameraTypes(r);

    r.Enum<Transition::UpdateDurationTypes>("UpdateDurationTypes",
                                            "VorplexTools.CameraManager.Transition.UpdateDurationTypes")
        .Value("Both", Transition::UpdateDurationTypes::Both)
        .Value("Shorter", Transition::UpdateDurationTypes::Shorter)
        .Value("Longer", Transition::UpdateDurationTypes::Longer);
    r.Asset<Transition>("Transition", "VorplexTools.CameraManager.Transition")
        .Field("duration", &Transition::duration)
        .Field("style", &Transition::style)
        .Field("curve", &Transition::curve);

    r.Component<ManagedCamera>("ManagedCamera", "VorplexTools.CameraManager.ManagedCamera")
        .Field("defaultTransition", &ManagedCamera::defaultTransition)
        .Field("activate", &ManagedCamera::activate)
        .Field("stayActivate", &ManagedCamera::stayActivate)
        .Field("setCurrentOnCreation", &ManagedCamera::setCurrentOnCreation)
        .Field("virtualCameraBase", &ManagedCamera::virtualCameraBase);
    r.Component<ManagedVirtualCamera>("ManagedVirtualCamera",
                                      "VorplexTools.CameraManager.ManagedVirtualCamera")
        .Base<ManagedCamera>()
        .Field("virtualCamera", &ManagedVirtualCamera::virtualCamera);
    r.Component<ManagedFreeLook>("ManagedFreeLook", "VorplexTools.CameraManager.ManagedFreeLook")
        .Base<ManagedCamera>()
        .Field("freeLook", &ManagedFreeLook::freeLook);
    r.Component<ManagedClearShot>("ManagedClearShot", "VorplexTools.CameraManager.ManagedClearShot")
        .Base<ManagedCamera>()
        .Field("clearShot", &ManagedClearShot::clearShot);
    r.Component<ManagedMixingCamera>("ManagedMixingCamera", "VorplexTools.CameraManager.ManagedMixingCamera")
        .Base<ManagedCamera>()
        .Field("mixingCamera", &ManagedMixingCamera::mixingCamera);
    r.Component<ManagedStateDrivenCamera>("ManagedStateDrivenCamera",
                                          "VorplexTools.CameraManager.ManagedStateDrivenCamera")
        .Base<ManagedCamera>()
        .Field("stateDrivenCamera", &ManagedStateDrivenCamera::stateDrivenCamera);
    r.Component<ManagedBlendListCamera>("ManagedBlendListCamera",
                                        "VorplexTools.CameraManager.ManagedBlendListCamera")
        .Base<ManagedCamera>()
        .Field("blendListCamera", &ManagedBlendListCamera::blendListCamera);

    r.Component<CameraManager::CameraManager>("CameraManager", "VorplexTools.CameraManager.CameraManager")
        .Field("camera", &CameraManager::CameraManager::camera)
        .Field("brain", &CameraManager::CameraManager::brain)
        .Field("defaultTransition", &CameraManager::CameraManager::defaultTransition);

    r.Enum<Shake::SmoothTypes>("SmoothTypes", "VorplexTools.CameraManager.Shake.SmoothTypes")
        .Value("Constant", Shake::SmoothTypes::Constant)
        .Value("EaseIn", Shake::SmoothTypes::EaseIn)
        .Value("EaseOut", Shake::SmoothTypes::EaseOut)
        .Value("EaseInOut", Shake::SmoothTypes::EaseInOut);
    r.Enum<Shake::NoiseTypes>("NoiseTypes", "VorplexTools.CameraManager.Shake.NoiseTypes")
        .Value("Perlin", Shake::NoiseTypes::Perlin)
        .Value("Sin", Shake::NoiseTypes::Sin);
    r.Asset<Shake>("Shake", "VorplexTools.CameraManager.Shake")
        .Field("smooth", &Shake::smooth)
        .Field("noise", &Shake::noise)
        .Field("moveExtent", &Shake::moveExtent)
        .Field("rotateExtent", &Shake::rotateExtent)
        .Field("speed", &Shake::speed)
        .Field("loop", &Shake::loop)
        .Field("duration", &Shake::duration);
}

} // namespace VorplexTools
