/*
 * Interpolates, or draws a random float, between the two components of a vector.
 */
#include "toolkit/core/extensions/VectorX.h"

#include "platform/base/Random.h"

#include <algorithm>

namespace VorplexTools {

// Interval (10, 20) gives 15 at 0.5 and 20 at 3.
float VectorX::Lerp(Vector2 interval, float value) {
    return interval.x + (interval.y - interval.x) * std::clamp(value, 0.0f, 1.0f);
}

float VectorX::RandomRange(Vector2 p_range) {
    return Engine::Random::Range(p_range.x, p_range.y);
}

} // namespace VorplexTools
