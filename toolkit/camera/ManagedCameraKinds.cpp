#include "toolkit/camera/ManagedCameraKinds.h"

namespace VorplexTools::CameraManager {

namespace {
template <typename Kind> void FillKind(Engine::Weak<Kind>& field, Engine::VirtualCameraBase* base) {
    if (!field.Get()) field.Reset(dynamic_cast<Kind*>(base));
}
} // namespace

void ManagedVirtualCamera::Reset() {
    ManagedCamera::Reset();
    FillKind(virtualCamera, VirtualCameraBase());
}

void ManagedFreeLook::Reset() {
    ManagedCamera::Reset();
    FillKind(freeLook, VirtualCameraBase());
}

void ManagedClearShot::Reset() {
    ManagedCamera::Reset();
    FillKind(clearShot, VirtualCameraBase());
}

void ManagedMixingCamera::Reset() {
    ManagedCamera::Reset();
    FillKind(mixingCamera, VirtualCameraBase());
}

void ManagedStateDrivenCamera::Reset() {
    ManagedCamera::Reset();
    FillKind(stateDrivenCamera, VirtualCameraBase());
}

void ManagedBlendListCamera::Reset() {
    ManagedCamera::Reset();
    FillKind(blendListCamera, VirtualCameraBase());
}

} // namespace VorplexTools::CameraManager
