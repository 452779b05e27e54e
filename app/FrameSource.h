#pragma once
// Where the runner's frames come from: a fixed frame time for headless runs (as fast as the CPU
// allows, on simulated clocks), or the window's measured frame time.
#include "platform/window/Window.h"

#include <chrono>
#include <string>
#include <vector>

namespace Placer {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Takes the frame's events; false once the run should stop (the window was closed).
    virtual bool Poll(Engine::World& world) = 0;
    // The unscaled seconds the coming frame lasts.
    virtual float FrameTime() = 0;
    // Shows the frame that was just stepped.
    virtual void Present() {}
};

class FixedFrames final : public FrameSource {
public:
    explicit FixedFrames(double fps) : dt_(static_cast<float>(1.0 / fps)) {}
    bool Poll(Engine::World&) override { return true; }
    float FrameTime() override { return dt_; }

private:
    float dt_;
};

// The frame lengths a recorded window run wrote into its input script, in order; the run ends after
// the last.
class ScriptFrames final : public FrameSource {
public:
    explicit ScriptFrames(std::vector<float> lengths) : lengths_(std::move(lengths)) {}
    bool Poll(Engine::World&) override { return next_ < lengths_.size(); }
    float FrameTime() override { return lengths_[next_++]; }

private:
    std::vector<float> lengths_;
    std::size_t next_ = 0;
};

// Frames of an open window (the renderer draws into it during the frame; Present shows it).
class WindowFrames final : public FrameSource {
public:
    explicit WindowFrames(Engine::Window& window);
    // Waits out the rest of a frame that came in ahead of the game's frame-rate request first.
    bool Poll(Engine::World& world) override;
    // The time since the previous frame; a stall (a dragged window, a debugger) counts as a third
    // of a second at most.
    float FrameTime() override;
    void Present() override;

private:
    Engine::Window& window_;
    std::chrono::steady_clock::time_point nextFrame_{};
};

} // namespace Placer
