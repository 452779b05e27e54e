#pragma once
// Timers on the game clock.
namespace VorplexTools {

class TimeX {
public:
    // game clock - startTime >= duration.
    static bool IsTimeUp(float startTime, float duration);
    // (game clock - startTime) / duration, clamped to [0, 1]; 1 for a duration of 0 or less.
    static float TimeProgression(float startTime, float duration);
};

} // namespace VorplexTools
