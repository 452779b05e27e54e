#include "toolkit/analytics/AnalyticsTime.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/World.h"

#include <algorithm>

namespace VorplexTools::QuarnManager::Analyticss {

float AnalyticsTime::SessionPlaytime() {
    const AnalyticsTime* instance = Instance();
    return instance ? static_cast<float>(instance->sessionPlaytime) : 0.0f;
}

// The UTC wall clock rather than the local date and time: local time jumps by an hour when
// daylight saving starts or ends.
void AnalyticsTime::Start() {
    previousDateTimeNow = GetWorld().GetClock().WallSecondsPrecise();
}

void AnalyticsTime::Update() {
    const double now = GetWorld().GetClock().WallSecondsPrecise();
    const double span = now - previousDateTimeNow;
    timeSpan = static_cast<float>(span);
    previousDateTimeNow = now;
    // A clock set back gives a negative span, which must not take play time away.
    sessionPlaytime += std::clamp(span, 0.0, static_cast<double>(kMaxFrameSeconds));
}

void AnalyticsTime::Bind(Engine::TypeBuilder<AnalyticsTime>& b) {
    b.Base<SingletonAutoInitializeBase>().Field("sessionPlaytime", &AnalyticsTime::sessionPlaytime);
}

} // namespace VorplexTools::QuarnManager::Analyticss
