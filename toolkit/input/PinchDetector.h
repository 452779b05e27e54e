#pragma once
// Two-finger pinch and turn: how much the distance between two fingers and the angle of the line
// between them changed this frame. Each touch manager has its own.
#include "platform/input/Input.h"

#include <vector>

namespace VorplexTools::TouchInput {

class PinchDetector {
public:
    static constexpr float pinchTurnRatio = 1.5707964f; // pi / 2
    static constexpr float minTurnAngle = 0.1f;
    static constexpr float pinchRatio = 1.0f;
    static constexpr float minPinchDistance = 0.1f;
    static constexpr float panRatio = 1.0f;
    static constexpr float minPanDistance = 0.1f;
    static constexpr float minSwipeDistance = 0.1f;

    // The last calculation's results; all 0 when it found no pinch or turn.
    float turnAngleDelta = 0, turnAngle = 0, pinchDistanceDelta = 0, pinchDistance = 0;

    // Resets the four results, then measures when exactly two touches are current and at least one
    // of them moved this frame. A distance change of 0.1 pixel or less is no pinch; an angle change
    // of 0.1 degree or less no turn. The turn is the signed shortest angle change, in degrees,
    // scaled by `pinchTurnRatio`; `turnAngle` runs counter-clockwise from the x axis over 0 to 360.
    void CalculatePinch(const std::vector<Engine::Touch>& touches);
};

} // namespace VorplexTools::TouchInput
