#pragma once
// What a touch manager is built from: the accepting zone, how many fingers are tracked, the
// two-finger mode, the move types, drags, taps and swipes. Scene data of the touch input handler.
#include "platform/base/Math.h"
#include "platform/reflection/Reflection.h"

namespace VorplexTools::TouchInput {

struct TouchManagerSettings {
    // Accept touches only inside `touchRectArea` (or only outside it, with `touchZoneInverse`).
    bool useRectZone = true;
    bool touchZoneInverse = false;
    // x, y, width and height in fractions of the screen.
    Engine::Rect touchRectArea{0, 0, 1, 1};
    // Fingers tracked: only finger ids below it are handled.
    int MaxSimultaneousTouch = 1;
    // Two fingers are handled as single touches instead of as a pinch and a turn.
    bool overrideDoubleTouchMode = true;
    // Pinch and turn in two-finger mode.
    bool useTwoFingerTouch = false;
    // Classify the first fast movement of each touch; `moveTypeSensitivity` from 0 to 1.
    bool useMoveType = false;
    float moveTypeSensitivity = 0.5f;
    // Tell drags (farther than `dragTreshold` of the screen from the start) from plain releases.
    bool useDragRestriction = false;
    float dragTreshold = 0.1f;
    // Longest hold in seconds that still counts as a tap.
    float TapTreshold = 0.1f;
    // A swipe not released within this many seconds is cancelled; shorter ones (pixels) are not reported.
    float swipeMaxDuration = 1.0f;
    float swipeMinLength = 500.0f;

    static void Bind(Engine::TypeBuilder<TouchManagerSettings> b);
};

} // namespace VorplexTools::TouchInput
