/*
 * Picks the highest-priority child afresh on each call and passes its state through, keeping no
 * memory of the previous choice.
 */
#include "platform/camera/ClearShotCamera.h"

namespace Engine {

VirtualCameraBase* ClearShotCamera::LiveChild() const {
    VirtualCameraBase* best = nullptr;
    for (VirtualCameraBase* c : ChildCameras())
        if (!best || c->Priority() > best->Priority()) best = c;
    return best;
}

CameraState ClearShotCamera::ComputeState(float deltaTime) {
    VirtualCameraBase* child = LiveChild();
    // Only the chosen child is updated.
    return child ? child->UpdateCameraState(deltaTime) : TransformState();
}

} // namespace Engine
