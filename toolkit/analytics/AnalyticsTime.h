#pragma once
// The analytics play time: seconds of the wall clock spent in the game, where one frame counts for
// at most one second, so time away from the game (paused in the background, a hitch) is left out.
// Measured on the wall clock, not on the game's scaled time.
#include "platform/reflection/Binding.h"
#include "toolkit/core/singletons/SingletonAutoInitialize.h"

namespace VorplexTools::QuarnManager::Analyticss {

class AnalyticsTime : public SingletonAutoInitialize<AnalyticsTime> {
public:
    static void Bind(Engine::TypeBuilder<AnalyticsTime>& b);
    static constexpr float kMaxFrameSeconds = 1.0f;

    // The instance's play time; 0 when there is none.
    static float SessionPlaytime();

    // Wall-clock seconds (UTC, with the fraction) at the previous frame.
    double previousDateTimeNow = 0;
    // The last frame's length in seconds.
    float timeSpan = 0;
    // Summed in double: a float loses whole frames over a long session.
    double sessionPlaytime = 0;

protected:
    void Start() override;
    void Update() override;
};

} // namespace VorplexTools::QuarnManager::Analyticss
