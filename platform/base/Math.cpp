/*
 * Converts between Euler degrees and quaternions in one fixed order that both functions must
 * share.
 */
#include "platform/base/Math.h"

namespace Engine {

Quaternion EulerToQuaternion(Vector3 degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    // The rightmost factor turns a vector first.
    return qy * qx * qz;
}

Vector3 QuaternionToEuler(const Quaternion& q) {
    // Inverse of EulerToQuaternion (Y * X * Z order).
    const glm::mat3 m = glm::mat3_cast(q);
    float x, y, z;
    const float sx = -m[2][1];
    // Near 90 degrees of pitch, yaw and roll turn about the same axis, so roll becomes 0 and yaw
    // carries both.
    if (sx > 0.9999f || sx < -0.9999f) {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    } else {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    Vector3 d = glm::degrees(Vector3(x, y, z));
    // Brings negative angles into the positive range: -90 becomes 270.
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0) d[i] += 360.0f;
    return d;
}

} // namespace Engine
