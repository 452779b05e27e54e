#pragma once
// Vector helpers: one component replaced, 2D and 3D conversions, interval lerp and random range.
#include "platform/base/Math.h"

namespace VorplexTools {

class VectorX {
public:
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;

    static Vector3 WithX(Vector3 v, float x) { return {x, v.y, v.z}; }
    static Vector3 WithY(Vector3 v, float y) { return {v.x, y, v.z}; }
    static Vector3 WithZ(Vector3 v, float z) { return {v.x, v.y, z}; }
    static Vector2 WithX(Vector2 v, float x) { return {x, v.y}; }
    static Vector2 WithY(Vector2 v, float y) { return {v.x, y}; }

    static Vector2 ToVector2XY(Vector3 v) { return {v.x, v.y}; }
    static Vector2 ToVector2XZ(Vector3 v) { return {v.x, v.z}; }
    static Vector2 ToVector2YZ(Vector3 v) { return {v.y, v.z}; }

    // The named components take the 2D vector's x then y; the third is 0.
    static Vector3 ToVector3XY(Vector2 v) { return {v.x, v.y, 0}; }
    static Vector3 ToVector3YX(Vector2 v) { return {v.y, v.x, 0}; }
    static Vector3 ToVector3XZ(Vector2 v) { return {v.x, 0, v.y}; }
    static Vector3 ToVector3ZX(Vector2 v) { return {v.y, 0, v.x}; }
    static Vector3 ToVector3YZ(Vector2 v) { return {0, v.x, v.y}; }
    static Vector3 ToVector3ZY(Vector2 v) { return {0, v.y, v.x}; }

    // interval.x + (interval.y - interval.x) * value, with value clamped to [0, 1].
    static float Lerp(Vector2 interval, float value);
    // A float in [p_range.x, p_range.y], both ends included, from the shared random generator.
    static float RandomRange(Vector2 p_range);
};

} // namespace VorplexTools
