#pragma once
// Eases: how a tween's normalised time t (0 to 1) becomes progress. Every ease gives exactly 0 at
// t = 0 and exactly 1 at t = 1, so a tween lands on its end value.
#include "platform/reflection/Binding.h"

namespace Engine {

enum class Ease {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
};
void Bind(TypeBuilder<Ease>& b);

// The ease every tween takes unless asked otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress at normalised time `t`; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

} // namespace Engine
