/*
 * Picks one child camera by matching the current state against the instruction list, then passes
 * the frame's update to that child and returns its result as the group's own. The choice is made
 * again on each call, so a new state takes effect at the next update.
 */
#include "platform/camera/StateDrivenCamera.h"

#include "platform/reflection/Reflection.h"

namespace Engine {

VirtualCameraBase* StateDrivenCamera::LiveChild() const {
    // The first match with a live camera wins, so order matters when a state is listed twice.
    for (const auto& i : instructions)
        if (i.state == currentState)
            if (VirtualCameraBase* c = i.camera.Get(); c && c->IsActiveAndEnabled()) return c;
    const auto children = ChildCameras();
    return children.empty() ? nullptr : children.front();
}

CameraState StateDrivenCamera::ComputeState(float deltaTime) {
    VirtualCameraBase* child = LiveChild();
    // With no live child the group still gives a usable view, its own pose.
    return child ? child->UpdateCameraState(deltaTime) : TransformState();
}

void StateDrivenInstruction::Bind(Engine::TypeBuilder<StateDrivenInstruction>& b) {
    b.Field("state", &StateDrivenInstruction::state).Field("camera", &StateDrivenInstruction::camera);
}

void StateDrivenCamera::Bind(Engine::TypeBuilder<StateDrivenCamera>& b) {
    b.Base<VirtualCameraBase>()
        .Field("instructions", &StateDrivenCamera::instructions)
        .Field("currentState", &StateDrivenCamera::currentState);
}

} // namespace Engine
