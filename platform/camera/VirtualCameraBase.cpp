/*
 * Holds what virtual cameras share: the cached state of the last update, the walk up and down the
 * hierarchy that forms groups, and the serial that orders activations. Subclasses supply
 * ComputeState, usually starting from TransformState.
 */
#include "platform/camera/VirtualCameraBase.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

namespace Engine {

namespace {
// One counter for all virtual cameras. It is raised before it is read, so the first camera enabled
// gets 1 and 0 means not enabled yet.
std::uint64_t g_activations = 0;
}

const CameraState& VirtualCameraBase::UpdateCameraState(float deltaTime) {
    state_ = ComputeState(deltaTime);
    return state_;
}

Vector3 VirtualCameraBase::WorldPosition() {
    // Bypasses UpdateCameraState, so the cached state_ keeps the last update's value.
    return ComputeState(0).position;
}

VirtualCameraBase* VirtualCameraBase::ParentCamera() const {
    for (SceneObject* o = Owner().Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<VirtualCameraBase>()) return c;
    return nullptr;
}

std::vector<VirtualCameraBase*> VirtualCameraBase::ChildCameras() const {
    std::vector<VirtualCameraBase*> out;
    for (const auto& child : Owner().Children())
        if (auto* c = child->GetComponent<VirtualCameraBase>(); c && c->IsActiveAndEnabled())
            out.push_back(c);
    return out;
}

CameraState VirtualCameraBase::TransformState() const {
    CameraState s;
    s.position = GetTransform().Position();
    s.rotation = GetTransform().Rotation();
    s.fieldOfView = fieldOfView;
    return s;
}

void VirtualCameraBase::BeforeEnable() {
    activationSerial_ = ++g_activations;
    state_ = TransformState();
}

void VirtualCameraBase::Bind(Engine::TypeBuilder<VirtualCameraBase>& b) {
    b.Field("priority", &VirtualCameraBase::priority).Field("fieldOfView", &VirtualCameraBase::fieldOfView);
}

} // namespace Engine
