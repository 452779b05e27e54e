/*
 * Computes on plain values: range tests, integer division, interpolation, random draws, rotation
 * comparison and timers. Results depend on the arguments alone, except that the random helpers
 * advance the shared generator and the timers read the game clock. Invalid integer arguments
 * throw, while interpolation factors are clamped.
 */
#include "toolkit/core/extensions/ValueX.h"

#include "platform/base/Random.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

namespace VorplexTools {

bool MathX::Inside(float value, float min, float max) {
    return min <= value && value <= max;
}

int MathX::EuclidianDivision(int p, int d, int& r) {
    if (d == 0) throw std::domain_error("EuclidianDivision by 0");
    // The magnitude of INT_MIN is one more than INT_MAX, so this single quotient overflows int.
    // Both throws happen before r is written.
    if (p == INT_MIN && d == -1)
        throw std::overflow_error("EuclidianDivision of " + std::to_string(p) + " by -1");
    const int quotient = p / d;
    // For p = -7 and d = 2 the quotient is -3 and r is -1.
    r = p - quotient * d;
    return quotient;
}

int MathX::PGCD(int A, int B) {
    if (A <= 0 || B <= 0)
        throw std::domain_error("PGCD needs positive numbers, got " + std::to_string(A) + " and " +
                                std::to_string(B));
    int larger = std::max(A, B), smaller = std::min(A, B);
    // Euclid's algorithm: 48 and 18 become 18 and 12, then 12 and 6, then 6 and 0, giving 6.
    // Positive inputs keep the first % from dividing by zero.
    while (smaller != 0) {
        const int remainder = larger % smaller;
        larger = smaller;
        smaller = remainder;
    }
    return larger;
}

float MathX::Remap(float value, float iMin, float iMax, float fMin, float fMax) {
    // Tested first because the next line divides by iMax - iMin.
    if (iMin == iMax) return fMin;
    // A reversed input range works too: 2.5 in [10, 0] gives -7.5 / -10 = 0.75.
    const float t = std::clamp((value - iMin) / (iMax - iMin), 0.0f, 1.0f);
    return fMin + (fMax - fMin) * t;
}

float VectorX::Lerp(Vector2 interval, float value) {
    // The interval (10, 20) with value 0.25 gives 12.5; an interval whose x exceeds its y runs
    // downward.
    return interval.x + (interval.y - interval.x) * std::clamp(value, 0.0f, 1.0f);
}

float VectorX::RandomRange(Vector2 p_range) {
    return Engine::Random::Range(p_range.x, p_range.y);
}

bool QuaternionX::IsEqualTo(Engine::Quaternion _quaternion, Engine::Quaternion _other, float tolerance) {
    // q and -q are the same rotation: only the dot product's magnitude counts, in both tests.
    const float dot = std::fabs(glm::dot(_quaternion, _other));
    // Rounding leaves the dot product of equal rotations a hair off 1; acos would make it an angle.
    const float angle = dot > 1.0f - 0.000001f ? 0.0f : glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
    return angle <= std::fabs(tolerance);
}

Engine::Quaternion QuaternionX::RandomQuaternion() {
    // The draws consume the shared generator in x, y, z order, so reordering them changes the
    // rotation a given generator state yields.
    const float x = 180.0f * Engine::Random::Range(-1.0f, 1.0f);
    const float y = 180.0f * Engine::Random::Range(-1.0f, 1.0f);
    const float z = 180.0f * Engine::Random::Range(-1.0f, 1.0f);
    return Engine::EulerToQuaternion({x, y, z});
}

Engine::Vector2 RectX::GetRandomPosition(const Engine::Rect& rect) {
    const float a = Engine::Random::Range(-rect.width / 2, rect.width / 2);
    const float b = Engine::Random::Range(-rect.height / 2, rect.height / 2);
    return {rect.xMin() + a, rect.yMin() + b};
}

bool TimeX::IsTimeUp(float startTime, float duration) {
    return Engine::Time::GameTime() - startTime >= duration;
}

float TimeX::TimeProgression(float startTime, float duration) {
    // Nothing to wait for; a negative duration follows the formula (0 once started).
    if (duration == 0) return 1.0f;
    // With a start of 10, a duration of 4 and the clock at 11, t is 0.25.
    const double t = (Engine::Time::GameTime() - startTime) / duration;
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

} // namespace VorplexTools
