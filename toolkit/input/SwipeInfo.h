#pragma once
// Swipes: where a finger went down and lifted, the angle clockwise from up, the length and the
// direction. SwipeTrack is the geometry both touch trackers share; SwipeInfo adds the finger id.
#include "toolkit/input/Direction.h"

#include "platform/base/Math.h"

namespace VorplexTools::TouchInput {

struct SwipeTrack {
    Engine::Vector2 start{}, end{};
    float angle = 0;
    float length = 0;
    Direction direction = Direction::UP;
    bool started = false, ended = false, cancelled = false;

    // Ends the swipe at `position`: angle, length and direction from the start. Leaves `cancelled`
    // as it was, so a cancelled swipe stays cancelled when its finger lifts.
    void End(Engine::Vector2 position);
    // Start, end and angle cleared; neither started nor ended.
    void Cancel();

protected:
    void Begin(Engine::Vector2 position);
};

struct SwipeInfo : SwipeTrack {
    int id = 0; // the finger's id

    void Start(int fingerId, Engine::Vector2 position);
    float Angle() const { return SwipeAngle(start, end); }
    float Length() const { return glm::length(end - start); }
};

} // namespace VorplexTools::TouchInput
