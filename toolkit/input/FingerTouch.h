#pragma once
// One tracked finger: the platform's finger id, where it is, was last frame and went down, how long
// it has been held and whether it is over a UI element.
#include "platform/base/Math.h"

namespace VorplexTools::TouchInput {

struct FingerTouch {
    int id = 0;
    Engine::Vector2 current{}, previous{}, start{};
    float holdDuration = 0;
    bool isOverUI = false;

    // Movement since the previous frame.
    Engine::Vector2 delta() const { return current - previous; }
    // Movement since the finger went down.
    Engine::Vector2 diff() const { return current - start; }
};

} // namespace VorplexTools::TouchInput
