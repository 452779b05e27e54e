/*
 * Measures a two-finger gesture from the current touches alone, rebuilding last frame's positions
 * from their deltas, so nothing carries over between calls. The results are static and overwritten
 * by the next call, so TouchManager reads them straight after.
 */
#include "toolkit/input/PinchDetector.h"

#include <cmath>

namespace VorplexTools::TouchInput {

namespace {
// Counter-clockwise from the x axis, 0 to 360 degrees.
float LineAngle(Engine::Vector2 from, Engine::Vector2 to) {
    const float degrees = glm::degrees(std::atan2(to.y - from.y, to.x - from.x));
    // atan2 gives -180 to 180; -90 becomes 270.
    return degrees < 0 ? degrees + 360.0f : degrees;
}
// The signed shortest turn from `from` to `to`, in -180..180 degrees.
float DeltaAngle(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    // Handles the wrap at 360: from 350 to 10 the difference is -340, which becomes a turn of 20.
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}
} // namespace

void PinchDetector::CalculatePinch(const std::vector<Engine::Touch>& touches) {
    turnAngleDelta = turnAngle = pinchDistanceDelta = pinchDistance = 0;
    if (touches.size() != 2) return;
    const Engine::Touch& a = touches[0];
    const Engine::Touch& b = touches[1];
    if (a.phase != Engine::TouchPhase::Moved && b.phase != Engine::TouchPhase::Moved) return;
    const Engine::Vector2 previousA = a.position - a.deltaPosition;
    const Engine::Vector2 previousB = b.position - b.deltaPosition;

    pinchDistance = glm::length(a.position - b.position);
    // Positive when the fingers spread: 100 apart now and 90 before gives 10.
    pinchDistanceDelta = pinchDistance - glm::length(previousA - previousB);
    if (std::abs(pinchDistanceDelta) <= minPinchDistance) pinchDistance = pinchDistanceDelta = 0;

    turnAngle = LineAngle(a.position, b.position);
    turnAngleDelta = DeltaAngle(LineAngle(previousA, previousB), turnAngle);
    // The threshold is tested on the raw degrees, before scaling.
    if (std::abs(turnAngleDelta) > minTurnAngle)
        turnAngleDelta *= pinchTurnRatio;
    else
        turnAngle = turnAngleDelta = 0;
}

} // namespace VorplexTools::TouchInput
