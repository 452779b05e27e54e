#pragma once
// Where a frame's time goes, for benchmarks. Off unless a profile is installed, and then the world
// times each service's phases and each run of same-typed components in its every-frame walks, and
// the debug log times its own writing. Times are exclusive of the log: a section that writes to the
// log hands that time to the log's share.
#include <chrono>
#include <cstdint>
#include <functional>
#include <typeindex>
#include <unordered_map>

namespace Engine {

class FrameProfile {
public:
    static FrameProfile* Active() { return active_; }
    // Installs `profile` (nullptr: none) for every world of the process.
    static void Install(FrameProfile* profile) { active_ = profile; }

    static std::int64_t Now() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // False: only whole frames are timed (what the profile itself costs stays out of the figure).
    bool detailed = true;
    // Called after each frame with its time, when set.
    std::function<void(std::int64_t ns)> onFrame;

    // Nanoseconds by the exact type of the service or component that spent them.
    std::unordered_map<std::type_index, std::int64_t> byType;
    std::int64_t logNs = 0;
    std::int64_t logLines = 0;
    std::int64_t frameNs = 0; // whole frames, the log included
    std::int64_t frames = 0;
    // When the first and the last frame ended: what the loop around the frames costs shows between.
    std::int64_t firstFrameEnd = 0;
    std::int64_t lastFrameEnd = 0;

    // Times one stretch of work for a type, from construction to Stop (or destruction).
    class Section {
    public:
        Section(FrameProfile* p, std::type_index type) : p_(p), type_(type) {
            if (p_) {
                start_ = Now();
                logAtStart_ = p_->logNs;
            }
        }
        ~Section() { Stop(); }
        Section(const Section&) = delete;
        Section& operator=(const Section&) = delete;
        void Stop() {
            if (!p_) return;
            p_->byType[type_] += Now() - start_ - (p_->logNs - logAtStart_);
            p_ = nullptr;
        }

    private:
        FrameProfile* p_;
        std::type_index type_;
        std::int64_t start_ = 0;
        std::int64_t logAtStart_ = 0;
    };

    // Times one log write (a line), or the writing out of buffered lines.
    class LogScope {
    public:
        explicit LogScope(bool line = true)
            : p_(active_ && active_->detailed ? active_ : nullptr), start_(p_ ? Now() : 0), line_(line) {}
        ~LogScope() {
            if (!p_) return;
            p_->logNs += Now() - start_;
            if (line_) ++p_->logLines;
        }
        LogScope(const LogScope&) = delete;
        LogScope& operator=(const LogScope&) = delete;

    private:
        FrameProfile* p_;
        std::int64_t start_;
        bool line_;
    };

private:
    static inline FrameProfile* active_ = nullptr;
};

} // namespace Engine
