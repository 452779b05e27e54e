#pragma once
// The value types every layer speaks: vectors, rotations, colours and rectangles.
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <cmath>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// r, g, b, a in 0..1.
using Color = glm::vec4;

// x, y, width, height; origin at the bottom left like screen positions.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

inline Quaternion IdentityRotation() {
    return Quaternion(1, 0, 0, 0);
}

// Euler angles in degrees, applied Z, then X, then Y (yaw last), as an editor shows them.
Quaternion EulerToQuaternion(Vector3 degrees);
Vector3 QuaternionToEuler(const Quaternion& q);

} // namespace Engine
