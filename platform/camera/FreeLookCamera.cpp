/*
 * Works out an orbit pose from the current angle and the target's position, then moves the
 * camera's own object there.
 */
#include "platform/camera/FreeLookCamera.h"

#include "platform/reflection/Reflection.h"

#include <cmath>

namespace Engine {

CameraState FreeLookCamera::ComputeState(float deltaTime) {
    CameraState s = TransformState();
    SceneObject* target = follow.Get();
    if (!target) return s;
    // Wrapping keeps the angle small so it does not lose precision: 350 plus 30 becomes 20.
    // Negative angles stay negative.
    xAxis = std::fmod(xAxis + orbitSpeed * deltaTime, 360.0f);
    const Vector3 centre = target->GetTransform().Position();
    const Quaternion yaw = glm::angleAxis(glm::radians(xAxis), Vector3(0, 1, 0));
    // With the default radius and height, angle 0 gives the offset (0, 2, -5) and angle 90 gives
    // (-5, 2, 0).
    s.position = centre + yaw * Vector3(0, height, -radius);
    SceneObject* focus = lookAt.Get() ? lookAt.Get() : target;
    const Vector3 towards = focus->GetTransform().Position() - s.position;
    // A focus at the camera's own position gives no direction to look in, so the yaw is used.
    s.rotation = glm::length(towards) > 1e-6f ? LookRotation(towards) : yaw;
    GetTransform().SetPositionAndRotation(s.position, s.rotation);
    return s;
}

void FreeLookCamera::Bind(Engine::TypeBuilder<FreeLookCamera>& b) {
    b.Base<VirtualCameraBase>()
        .Field("follow", &FreeLookCamera::follow)
        .Field("lookAt", &FreeLookCamera::lookAt)
        .Field("radius", &FreeLookCamera::radius)
        .Field("height", &FreeLookCamera::height)
        .Field("xAxis", &FreeLookCamera::xAxis)
        .Field("orbitSpeed", &FreeLookCamera::orbitSpeed);
}

} // namespace Engine
