/*
 * Gives each managed camera kind a reference to its virtual camera under that camera's concrete
 * type. ManagedCamera::Awake calls the virtual Reset; each override lets the base find the camera,
 * then FillKind narrows that same pointer. Each Bind names ManagedCamera as the base and adds the
 * one field of its kind.
 */
#include "toolkit/camera/ManagedCameraKinds.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools::CameraManager {

namespace {
// A field already set is kept. The dynamic_cast yields null for a null base or a camera of another
// kind, so the typed field then stays empty without a message, while virtualCameraBase still holds
// what was found.
template <typename Kind> void FillKind(Engine::Weak<Kind>& field, Engine::VirtualCameraBase* base) {
    if (!field.Get()) field.Reset(dynamic_cast<Kind*>(base));
}
} // namespace

void ManagedVirtualCamera::Reset() {
    // Has to come first: FillKind reads the base reference that this call fills. The other
    // overrides keep the same order.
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

void ManagedVirtualCamera::Bind(Engine::TypeBuilder<ManagedVirtualCamera>& b) {
    b.Base<ManagedCamera>().Field("virtualCamera", &ManagedVirtualCamera::virtualCamera);
}

void ManagedFreeLook::Bind(Engine::TypeBuilder<ManagedFreeLook>& b) {
    b.Base<ManagedCamera>().Field("freeLook", &ManagedFreeLook::freeLook);
}

void ManagedClearShot::Bind(Engine::TypeBuilder<ManagedClearShot>& b) {
    b.Base<ManagedCamera>().Field("clearShot", &ManagedClearShot::clearShot);
}

void ManagedMixingCamera::Bind(Engine::TypeBuilder<ManagedMixingCamera>& b) {
    b.Base<ManagedCamera>().Field("mixingCamera", &ManagedMixingCamera::mixingCamera);
}

void ManagedStateDrivenCamera::Bind(Engine::TypeBuilder<ManagedStateDrivenCamera>& b) {
    b.Base<ManagedCamera>().Field("stateDrivenCamera", &ManagedStateDrivenCamera::stateDrivenCamera);
}

void ManagedBlendListCamera::Bind(Engine::TypeBuilder<ManagedBlendListCamera>& b) {
    b.Base<ManagedCamera>().Field("blendListCamera", &ManagedBlendListCamera::blendListCamera);
}

} // namespace VorplexTools::CameraManager
