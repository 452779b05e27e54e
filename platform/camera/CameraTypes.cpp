#include "platform/camera/CameraTypes.h"

#include "platform/camera/BlendListCamera.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/ClearShotCamera.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/camera/MixingCamera.h"
#include "platform/camera/StateDrivenCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void RegisterPlatformCameraTypes(Registry& r) {
    r.Enum<CameraBlendStyle>("CameraBlendStyle")
        .Value("Cut", CameraBlendStyle::Cut)
        .Value("EaseInOut", CameraBlendStyle::EaseInOut)
        .Value("EaseIn", CameraBlendStyle::EaseIn)
        .Value("EaseOut", CameraBlendStyle::EaseOut)
        .Value("HardIn", CameraBlendStyle::HardIn)
        .Value("HardOut", CameraBlendStyle::HardOut)
        .Value("Linear", CameraBlendStyle::Linear)
        .Value("Custom", CameraBlendStyle::Custom);
    r.Record<BlendDefinition>("CameraBlendDefinition")
        .Field("style", &BlendDefinition::style)
        .Field("time", &BlendDefinition::time);

    r.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
    r.Component<CameraBrain>("CameraBrain")
        .Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);

    r.Component<VirtualCameraBase>("VirtualCameraBase")
        .Field("priority", &VirtualCameraBase::priority)
        .Field("fieldOfView", &VirtualCameraBase::fieldOfView);
    r.Component<VirtualCamera>("VirtualCamera")
        .Base<VirtualCameraBase>()
        .Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("lookAtOffset", &VirtualCamera::lookAtOffset);
    r.Component<FreeLookCamera>("FreeLookCamera")
        .Base<VirtualCameraBase>()
        .Field("follow", &FreeLookCamera::follow)
        .Field("lookAt", &FreeLookCamera::lookAt)
        .Field("radius", &FreeLookCamera::radius)
        .Field("height", &FreeLookCamera::height)
        .Field("xAxis", &FreeLookCamera::xAxis)
        .Field("orbitSpeed", &FreeLookCamera::orbitSpeed);
    r.Component<ClearShotCamera>("ClearShotCamera").Base<VirtualCameraBase>();
    r.Component<MixingCamera>("MixingCamera")
        .Base<VirtualCameraBase>()
        .Field("weights", &MixingCamera::weights);
    r.Record<StateDrivenInstruction>("StateDrivenInstruction")
        .Field("state", &StateDrivenInstruction::state)
        .Field("camera", &StateDrivenInstruction::camera);
    r.Component<StateDrivenCamera>("StateDrivenCamera")
        .Base<VirtualCameraBase>()
        .Field("instructions", &StateDrivenCamera::instructions)
        .Field("currentState", &StateDrivenCamera::currentState);
    r.Record<BlendListInstruction>("BlendListInstruction")
        .Field("camera", &BlendListInstruction::camera)
        .Field("hold", &BlendListInstruction::hold);
    r.Component<BlendListCamera>("BlendListCamera")
        .Base<VirtualCameraBase>()
        .Field("instructions", &BlendListCamera::instructions)
        .Field("loop", &BlendListCamera::loop);
}

} // namespace Engine
