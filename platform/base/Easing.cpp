/*
 * Computes eased progress and cubic Hermite values with stateless functions.
 */
#include "platform/base/Easing.h"

#include <cmath>
#include <numbers>

namespace Engine {

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0; // also NaN
    // Both ends return before a curve runs, so rounding in cos or pow cannot shift them.
    if (t >= 1) return 1;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
        return std::sin(t * pi / 2);
    case Ease::InOutSine:
        return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The halves mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    }
    // Reached only by a value outside the enumerators, which eases linearly.
    return t;
}

float Hermite(float s, float start, float startSlope, float end, float endSlope, float span) {
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time but s covers the whole span, so a slope of 3 over a span of 2
    // weighs 6.
    return h00 * start + h10 * span * startSlope + h01 * end + h11 * span * endSlope;
}

} // namespace Engine
