#include "platform/tween/Ease.h"

#include "platform/reflection/Reflection.h"

#include <cmath>
#include <numbers>

namespace Engine {

void Bind(TypeBuilder<Ease>& b) {
    b.Value("Linear", Ease::Linear)
        .Value("InSine", Ease::InSine)
        .Value("OutSine", Ease::OutSine)
        .Value("InOutSine", Ease::InOutSine)
        .Value("InQuad", Ease::InQuad)
        .Value("OutQuad", Ease::OutQuad)
        .Value("InOutQuad", Ease::InOutQuad)
        .Value("InCubic", Ease::InCubic)
        .Value("OutCubic", Ease::OutCubic)
        .Value("InOutCubic", Ease::InOutCubic);
}

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0; // also NaN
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
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    }
    return t;
}

} // namespace Engine
