/*
 * Paces a window's frames to the rate the game asks for and measures how long they last. Poll
 * sleeps before it takes events, so input is read as late as possible.
 */
#include "app/FrameSource.h"

#include <algorithm>
#include <thread>

namespace Placer {

WindowFrames::WindowFrames(Engine::Window& window) : window_(window) {
    window_.FrameSeconds(); // the first frame is timed from here
}

bool WindowFrames::Poll(Engine::World& world) {
    using Clock = std::chrono::steady_clock;
    const auto now = Clock::now();
    if (const int fps = world.GetClock().TargetFrameRate(); fps > 0) {
        const auto frame =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
        // A late frame restarts the schedule from now, so lost time is not made up with a burst of
        // short frames.
        nextFrame_ = std::max(nextFrame_, now) + frame;
    }
    return window_.PollEvents(world);
}

float WindowFrames::FrameTime() {
    return static_cast<float>(std::clamp(window_.FrameSeconds(), 0.0, 1.0 / 3.0));
}

void WindowFrames::Present() {
    window_.SwapBuffers();
}

} // namespace Placer
