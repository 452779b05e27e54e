/*
 * Advances game and unscaled time by each frame's delta and derives wall and local time from them.
 * In simulated mode the wall clock is an offset plus the unscaled clock, so BeginFrame moves it;
 * in system mode it is read from the operating system on every call. Local time comes from
 * shifting UTC seconds and splitting the sum as if it were UTC.
 */
#include "platform/time/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace Engine {

double Clock::SystemUtcSeconds() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

int Clock::SystemUtcOffsetSeconds(std::int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

LocalDateTime Clock::ToDateTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    LocalDateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.dayOfWeek = tm.tm_wday;
    d.dayOfYear = tm.tm_yday + 1;
    return d;
}

void Clock::SetSimulatedWall(double startUtcSeconds, int utcOffsetSeconds) {
    wallMode_ = WallMode::Simulated;
    // Taking off the time already run makes the wall read startUtcSeconds right now: with 5 s
    // elapsed and a start of 1000, 995 + 5 gives 1000.
    wallStart_ = startUtcSeconds - unscaledTime_;
    utcOffset_ = utcOffsetSeconds;
}

void Clock::SetSystemWall() {
    wallMode_ = WallMode::System;
}

double Clock::WallSecondsPrecise() const {
    if (wallMode_ == WallMode::System) return SystemUtcSeconds();
    return wallStart_ + unscaledTime_;
}

std::int64_t Clock::WallSeconds() const {
    // Floor rather than truncation, so times before 1970 round down too: -0.5 becomes -1, not 0.
    return static_cast<std::int64_t>(std::floor(WallSecondsPrecise()));
}

LocalDateTime Clock::LocalNow() const {
    const std::int64_t utc = WallSeconds();
    const int offset = wallMode_ == WallMode::System ? SystemUtcOffsetSeconds(utc) : utcOffset_;
    return ToDateTime(utc + offset);
}

void Clock::BeginFrame(float unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    unscaledTime_ += unscaledDt;
    gameTime_ += deltaTime_;
    ++frameCount_;
}

} // namespace Engine
