/*
 * Registers the camera enum, records and components with the reflection registry. For nearly every
 * type, the registry returns a builder for the given name and the type's Bind function fills it
 * in.
 */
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
    Bind(r.Enum<CameraBlendStyle>("CameraBlendStyle"));
    // The registered name differs from the C++ type name here, so the string is what lookups by
    // name must match. This record and its style enum come ahead of CameraBrain, which has a field
    // of this type.
    BlendDefinition::Bind(r.Record<BlendDefinition>("CameraBlendDefinition"));
    Camera::Bind(r.Component<Camera>("Camera"));
    CameraBrain::Bind(r.Component<CameraBrain>("CameraBrain"));
    VirtualCameraBase::Bind(r.Component<VirtualCameraBase>("VirtualCameraBase"));
    VirtualCamera::Bind(r.Component<VirtualCamera>("VirtualCamera"));
    FreeLookCamera::Bind(r.Component<FreeLookCamera>("FreeLookCamera"));
    // This type has no Bind of its own because it adds no fields, so its base is declared here.
    r.Component<ClearShotCamera>("ClearShotCamera").Base<VirtualCameraBase>();
    MixingCamera::Bind(r.Component<MixingCamera>("MixingCamera"));
    StateDrivenInstruction::Bind(r.Record<StateDrivenInstruction>("StateDrivenInstruction"));
    StateDrivenCamera::Bind(r.Component<StateDrivenCamera>("StateDrivenCamera"));
    BlendListInstruction::Bind(r.Record<BlendListInstruction>("BlendListInstruction"));
    BlendListCamera::Bind(r.Component<BlendListCamera>("BlendListCamera"));
}

} // namespace Engine
