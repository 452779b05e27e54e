/*
 * Maps points between world space and screen pixels. World points go through the view matrix, then
 * the projection, then scaling to the screen; ScreenToWorldPoint goes back using the field of view
 * and the inverse view matrix. Both read the world's current screen size, and both respect a view
 * override.
 */
#include "platform/camera/Camera.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {
// The transform looks along +z, while glm's default projection expects the view along -z. Applied
// after the world-to-local matrix, this mirrors depth.
const Matrix4 kFlipZ = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));
}

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    // Searched anew on each call; with several matches, the first in FindAll's order wins.
    for (Camera* c : world->FindAll<Camera>())
        if (c->IsActiveAndEnabled() && c->Owner().CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

float Camera::Aspect() const {
    const Screen& s = GetWorld().GetScreen();
    return (s.width > 0 && s.height > 0) ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Matrix4 Camera::DerivedWorldToCameraMatrix() const {
    return kFlipZ * GetTransform().WorldToLocalMatrix();
}

Matrix4 Camera::WorldToCameraMatrix() const {
    return viewOverride_ ? *viewOverride_ : DerivedWorldToCameraMatrix();
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Screen& s = GetWorld().GetScreen();
    const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    // A point in the camera's plane has no projection; it lands on the screen centre.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    const float x = (clip.x / w + 1.0f) * 0.5f * static_cast<float>(s.width);
    const float y = (clip.y / w + 1.0f) * 0.5f * static_cast<float>(s.height);
    // Depth in front of the camera, in world units when the view is unscaled. It is negative
    // behind the camera, where x and y come out mirrored.
    return {x, y, -view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Screen& s = GetWorld().GetScreen();
    const float width = s.width > 0 ? static_cast<float>(s.width) : 1.0f;
    const float height = s.height > 0 ? static_cast<float>(s.height) : 1.0f;
    const float ndcX = 2.0f * screen.x / width - 1.0f;
    const float ndcY = 2.0f * screen.y / height - 1.0f;
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    // screen.z is the depth WorldToScreenPoint returns. On a 200 by 100 screen with a 90 degree
    // field of view, (200, 100, 10) gives the view point (20, 10, -10).
    const Vector4 view(ndcX * screen.z * halfHeight * Aspect(), ndcY * screen.z * halfHeight, -screen.z,
                       1.0f);
    return Vector3(glm::inverse(WorldToCameraMatrix()) * view);
}

void Camera::Bind(Engine::TypeBuilder<Camera>& b) {
    b.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
}

} // namespace Engine
