#include "app/FrameSource.h"

#include <algorithm>

namespace Placer {

WindowFrames::WindowFrames(Engine::Window& window) : window_(window) {
    window_.FrameSeconds(); // the first frame is timed from here
}

float WindowFrames::FrameTime() {
    return static_cast<float>(std::clamp(window_.FrameSeconds(), 0.0, 1.0 / 3.0));
}

void WindowFrames::Present() {
    window_.SwapBuffers();
}

} // namespace Placer
