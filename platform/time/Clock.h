#pragma once
// The clocks of a world. The frame loop advances them; headless runs and tests use simulated time,
// where every clock - the wall clock and local time included - moves by the frame time, so that a
// long run simulates fast and the same inputs give the same run.
#include <cstdint>

namespace Engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4; // 0 = Sunday
    int dayOfYear = 1; // 1-based
};

class Clock {
public:
    enum class WallMode { Simulated, System };

    // Game clock: scaled seconds since the start.
    double GameTime() const { return gameTime_; }
    // The scaled duration of this frame, or the fixed step inside physics-step hooks.
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Unscaled clock: real seconds since the start (simulated in headless runs).
    double UnscaledTime() const { return unscaledTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }

    float FixedDeltaTime() const { return fixedDeltaTime_; }

    // The frame rate the game asks for; 0 for the platform's own pace. A windowed run waits out
    // the rest of each shorter frame; a headless run keeps its fixed frame time and ignores it.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 0; }
    std::int64_t FrameCount() const { return frameCount_; }

    // Whole seconds since 1970-01-01 UTC.
    std::int64_t WallSeconds() const;
    // Wall time with the fraction, for callers that pace by it.
    double WallSecondsPrecise() const;
    LocalDateTime LocalNow() const;

    // Simulated mode: the wall clock starts at `startUtcSeconds` and moves with the unscaled clock;
    // local time is the wall time shifted by `utcOffsetSeconds`.
    void SetSimulatedWall(double startUtcSeconds, int utcOffsetSeconds);
    void SetSystemWall();
    WallMode GetWallMode() const { return wallMode_; }

    // Starts a new frame of `unscaledDt` real seconds.
    void BeginFrame(float unscaledDt);
    // Moves the unscaled and wall clocks without a frame (tests only).
    void SetInFixedStep(bool inStep) { inFixedStep_ = inStep; }
    bool InFixedStep() const { return inFixedStep_; }

    static double SystemUtcSeconds();
    static int SystemUtcOffsetSeconds(std::int64_t utcSeconds);
    static LocalDateTime ToDateTime(std::int64_t seconds);

private:
    double gameTime_ = 0, unscaledTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    int targetFrameRate_ = 0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    WallMode wallMode_ = WallMode::Simulated;
    double wallStart_ = 0;
    int utcOffset_ = 0;
};

class World;

// Shorthands for the clocks of the current world.
namespace Time {
double GameTime();
float DeltaTime();
double UnscaledTime();
float UnscaledDeltaTime();
float TimeScale();
void SetTimeScale(float scale);
std::int64_t FrameCount();
std::int64_t WallSeconds();
LocalDateTime LocalNow();
} // namespace Time

} // namespace Engine
