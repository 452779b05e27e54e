/*
 * Keeps the record of one swipe from landing to lift; the trackers decide when to begin, end or
 * cancel it.
 */
#include "toolkit/input/SwipeInfo.h"

namespace VorplexTools::TouchInput {

void SwipeTrack::Begin(Engine::Vector2 p) {
    start = p;
    end = p;
    angle = 0;
    length = 0;
    started = true;
    ended = false;
    cancelled = false;
}

void SwipeTrack::End(Engine::Vector2 p) {
    started = false;
    ended = true;
    end = p;
    angle = SwipeAngle(start, end);
    length = glm::length(end - start);
    direction = DirectionOfAngle(angle);
}

// Since the start is zeroed, a later End measures from the origin, so callers test `cancelled`
// before trusting the length.
void SwipeTrack::Cancel() {
    start = end = {};
    angle = 0;
    started = false;
    ended = false;
    cancelled = true;
}

void SwipeInfo::Start(int fingerId, Engine::Vector2 p) {
    id = fingerId;
    Begin(p);
}

} // namespace VorplexTools::TouchInput
