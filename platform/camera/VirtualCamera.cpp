/*
 * Starts from the object's own pose, overrides position and rotation from whichever targets exist,
 * and writes the result back to the transform. The position is settled first because the aim is
 * measured from it.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/reflection/Reflection.h"

namespace Engine {

CameraState VirtualCamera::ComputeState(float) {
    CameraState s = TransformState();
    if (SceneObject* target = follow.Get()) s.position = target->GetTransform().Position() + followOffset;
    if (SceneObject* target = lookAt.Get()) {
        const Vector3 towards = target->GetTransform().Position() + lookAtOffset - s.position;
        // A target at the camera's own position gives no direction, so the previous rotation
        // stays.
        if (glm::length(towards) > 1e-6f) s.rotation = LookRotation(towards);
    }
    GetTransform().SetPositionAndRotation(s.position, s.rotation);
    return s;
}

void VirtualCamera::Bind(Engine::TypeBuilder<VirtualCamera>& b) {
    b.Base<VirtualCameraBase>()
        .Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("lookAtOffset", &VirtualCamera::lookAtOffset);
}

} // namespace Engine
