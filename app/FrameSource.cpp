#include "app/FrameSource.h"

#include <algorithm>

namespace Placer {

bool WindowFrames::Open(int width, int height, std::string& error) {
    if (!window_.Open("Placer", width, height, error)) return false;
    window_.FrameSeconds(); // the first frame is timed from here
    return true;
}

float WindowFrames::FrameTime() {
    return static_cast<float>(std::clamp(window_.FrameSeconds(), 0.0, 1.0 / 3.0));
}

void WindowFrames::Present() {
    window_.Present(Engine::Color(0.87f, 0.76f, 0.55f, 1));
}

} // namespace Placer
