#include "toolkit/core/extensions/QuaternionX.h"

#include "platform/base/Random.h"

#include <algorithm>
#include <cmath>

namespace VorplexTools {

bool QuaternionX::IsEqualTo(Engine::Quaternion _quaternion, Engine::Quaternion _other, float tolerance) {
    // q and -q are the same rotation: only the dot product's magnitude counts, in both tests.
    const float dot = std::fabs(glm::dot(_quaternion, _other));
    // Rounding leaves the dot product of equal rotations a hair off 1; acos would make it an angle.
    const float angle = dot > 1.0f - 0.000001f ? 0.0f : glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
    return angle <= std::fabs(tolerance);
}

Engine::Quaternion QuaternionX::RandomQuaternion() {
    const float x = 180.0f * Engine::Random::Range(-1.0f, 1.0f);
    const float y = 180.0f * Engine::Random::Range(-1.0f, 1.0f);
    const float z = 180.0f * Engine::Random::Range(-1.0f, 1.0f);
    return Engine::EulerToQuaternion({x, y, z});
}

} // namespace VorplexTools
