#pragma once
// Rotation helpers.
#include "platform/base/Math.h"

namespace VorplexTools {

class QuaternionX {
public:
    // The angle between the rotations, in degrees, is at most |tolerance|.
    static bool IsEqualTo(Engine::Quaternion _quaternion, Engine::Quaternion _other, float tolerance);
    // Euler angles x, y, z of 180 * a draw in [-1, 1] each, from the shared random generator.
    static Engine::Quaternion RandomQuaternion();
};

} // namespace VorplexTools
