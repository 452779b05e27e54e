#pragma once
// The rendering camera: a perspective view from its object's transform onto the screen.
//
// World space is left-handed (+z forward, +y up); view space is right-handed, looking down -z, so the
// view matrix is the flip (1, 1, -1) times the object's world-to-local matrix. Code may override the
// view matrix (camera shake does) until it resets it.
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <optional>

namespace Engine {

class Camera : public Component {
public:
    static void Bind(Engine::TypeBuilder<Camera>& b);
    // Vertical field of view, degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // What the renderer clears to before drawing: the sky where no ground is.
    Color backgroundColor{0.93f, 0.85f, 0.7f, 1};

    // The first enabled camera on an active object tagged "MainCamera", or none.
    static Camera* Main();
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Width over height of the world's screen (1 when the screen has no size).
    float Aspect() const;

    // World to view space: the override when one is set, else the matrix derived from the transform.
    Matrix4 WorldToCameraMatrix() const;
    Matrix4 DerivedWorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4& view) { viewOverride_ = view; }
    void ResetWorldToCameraMatrix() { viewOverride_.reset(); }
    bool HasWorldToCameraOverride() const { return viewOverride_.has_value(); }

    Matrix4 ProjectionMatrix() const;

    // Screen pixels (origin bottom left) with z = distance in front of the camera in world units.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point under screen pixel (x, y) at distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

private:
    std::optional<Matrix4> viewOverride_;
};

} // namespace Engine
