#pragma once
// Numbers, vectors, rotations, rectangles, layer masks and timers: helpers over plain values.
#include "platform/base/Math.h"

#include <cstdint>

namespace VorplexTools {

// Plain arithmetic helpers.
class MathX {
public:
    // min <= value <= max.
    static bool Inside(float value, float min, float max);
    // The quotient truncated toward zero, with r = p - quotient * d (r has the sign of p). Throws
    // std::domain_error when d is 0 and std::overflow_error when the quotient does not fit.
    static int EuclidianDivision(int p, int d, int& r);
    // Greatest common divisor; both arguments must be positive (std::domain_error otherwise).
    static int PGCD(int A, int B);
    // `value` mapped linearly from [iMin, iMax] to [fMin, fMax], clamped to the ends; fMin when the
    // input range is empty.
    static float Remap(float value, float iMin, float iMax, float fMin, float fMax);
};

// Vector helpers: one component replaced, 2D and 3D conversions, interval lerp and random range.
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

// Rotation helpers.
class QuaternionX {
public:
    // The angle between the rotations, in degrees, is at most |tolerance|.
    static bool IsEqualTo(Engine::Quaternion _quaternion, Engine::Quaternion _other, float tolerance);
    // Euler angles x, y, z of 180 * a draw in [-1, 1] each, from the shared random generator.
    static Engine::Quaternion RandomQuaternion();
};

// Rectangle helpers.
class RectX {
public:
    // A point of a box the rectangle's size centred on its minimum corner: (x min + a, y min + b),
    // a in [-width/2, width/2] then b in [-height/2, height/2] from the shared random generator.
    static Engine::Vector2 GetRandomPosition(const Engine::Rect& rect);
};

// Layer masks: one bit per layer 0 to 31.
class LayerMaskX {
public:
    // Bit `layer` of the mask is set; the layer is taken mod 32 (its low five bits).
    static bool Contains(std::int32_t layerMask, int layer) {
        return ((static_cast<std::uint32_t>(layerMask) >> (static_cast<std::uint32_t>(layer) & 31u)) & 1u) !=
               0;
    }
};

// Timers on the game clock.
class TimeX {
public:
    // game clock - startTime >= duration.
    static bool IsTimeUp(float startTime, float duration);
    // (game clock - startTime) / duration, clamped to [0, 1]; 1 for a duration of 0 or less.
    static float TimeProgression(float startTime, float duration);
};

} // namespace VorplexTools
