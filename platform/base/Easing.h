#pragma once
// Ease curves, the one home of the curve maths that tweens, camera blends, animation curves and
// camera shakes share.
//
// Eases: how a normalised time t (0 to 1) becomes progress. Every ease gives exactly 0 at t = 0 and
// exactly 1 at t = 1, so a tween lands on its end value.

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

// Progress at normalised time `t`; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

// The cubic Hermite segment at share `s` (0 to 1) of a span of `span` units of time: from `start`
// leaving with `startSlope` to `end` arriving with `endSlope`, slopes in value per unit of time.
float Hermite(float s, float start, float startSlope, float end, float endSlope, float span = 1);

} // namespace Engine
