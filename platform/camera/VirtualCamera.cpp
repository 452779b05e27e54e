#include "platform/camera/VirtualCamera.h"

namespace Engine {

CameraState VirtualCamera::ComputeState(float) {
    CameraState s = TransformState();
    if (SceneObject* target = follow.Get()) s.position = target->GetTransform().Position() + followOffset;
    if (SceneObject* target = lookAt.Get()) {
        const Vector3 towards = target->GetTransform().Position() + lookAtOffset - s.position;
        if (glm::length(towards) > 1e-6f) s.rotation = LookRotation(towards);
    }
    GetTransform().SetPositionAndRotation(s.position, s.rotation);
    return s;
}

} // namespace Engine
