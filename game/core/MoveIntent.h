#pragma once
// What the steering asks of the player in one frame: whether a finger (or the keys) holds it, its
// direction and its strength, and how a hold ended. A hold that ends with the finger lifted is a
// release, which is what starts a mini-game at a station; one whose touch went without its end being
// seen (cancelled, or no longer reported) is lost: the player stops, and nothing is started from it.
#include "platform/base/Math.h"

#include <cstdint>

struct MoveIntent {
    enum class Phase {
        None,     // no hold this frame (or the press's own frame: the player walks from the next one)
        Held,     // a hold frame
        Released, // the finger lifted this frame
        Lost,     // the touch went without its end being seen this frame
    };
    Phase phase = Phase::None;
    // The joystick's deflection: horizontal and vertical, each in [-1, 1].
    Engine::Vector2 direction{0, 0};
    // The deflection's length (walking animation speed).
    float strength = 0;
};
