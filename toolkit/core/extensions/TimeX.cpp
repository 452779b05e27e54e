#include "toolkit/core/extensions/TimeX.h"

#include "platform/time/Clock.h"

#include <algorithm>

namespace VorplexTools {

bool TimeX::IsTimeUp(float startTime, float duration) {
    return Engine::Time::GameTime() - startTime >= duration;
}

float TimeX::TimeProgression(float startTime, float duration) {
    // Nothing to wait for; a negative duration follows the formula (0 once started).
    if (duration == 0) return 1.0f;
    const double t = (Engine::Time::GameTime() - startTime) / duration;
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

} // namespace VorplexTools
