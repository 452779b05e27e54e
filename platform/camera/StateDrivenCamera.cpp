#include "platform/camera/StateDrivenCamera.h"

namespace Engine {

VirtualCameraBase* StateDrivenCamera::LiveChild() const {
    for (const auto& i : instructions)
        if (i.state == currentState)
            if (VirtualCameraBase* c = i.camera.Get(); c && c->IsActiveAndEnabled()) return c;
    const auto children = ChildCameras();
    return children.empty() ? nullptr : children.front();
}

CameraState StateDrivenCamera::ComputeState(float deltaTime) {
    VirtualCameraBase* child = LiveChild();
    return child ? child->UpdateCameraState(deltaTime) : TransformState();
}

} // namespace Engine
