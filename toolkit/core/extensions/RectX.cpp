/*
 * Offsets a rectangle's minimum corner by two random draws; x is drawn before y, and swapping them
 * would change seeded results.
 */
#include "toolkit/core/extensions/RectX.h"

#include "platform/base/Random.h"

namespace VorplexTools {

Engine::Vector2 RectX::GetRandomPosition(const Engine::Rect& rect) {
    const float a = Engine::Random::Range(-rect.width / 2, rect.width / 2);
    const float b = Engine::Random::Range(-rect.height / 2, rect.height / 2);
    return {rect.xMin() + a, rect.yMin() + b};
}

} // namespace VorplexTools
