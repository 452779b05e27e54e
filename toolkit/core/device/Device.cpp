/*
 * Derives the aspect ratio, density and diagonal from the current world's screen. Awake takes the
 * first ratio silently; Update then compares a new measurement each time it runs.
 */
#include "toolkit/core/device/Device.h"

#include "platform/runtime/World.h"

#include <cmath>

namespace VorplexTools {

bool Device::MeasureRatio(float& out) {
    Engine::World* world = Engine::World::Current();
    if (!world) return false;
    const Engine::Screen& screen = world->GetScreen();
    if (screen.width <= 0 || screen.height <= 0) return false;
    out = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    return true;
}

float Device::Dpi() {
    Engine::World* world = Engine::World::Current();
    const float dpi = world ? world->GetScreen().dpi : 0.0f;
    return dpi > 0 ? dpi : fallbackDpi;
}

float Device::DiagonalInches() {
    Engine::World* world = Engine::World::Current();
    if (!world) return 0;
    const Engine::Screen& screen = world->GetScreen();
    // Pythagoras in pixels, then divided by the density: 1920 x 1080 at 320 dpi is about 2203 /
    // 320 = 6.9 inches, over the 6.5 tablet limit.
    return std::hypot(static_cast<float>(screen.width), static_cast<float>(screen.height)) / Dpi();
}

void Device::Awake() {
    if (MeasureRatio(ratio)) b_ratio = ratio;
}

void Device::Update() {
    if (!MeasureRatio(b_ratio)) return;
    if (b_ratio != ratio) {
        // Stored before the event is raised, so a handler that calls Ratio() reads the new value.
        ratio = b_ratio;
        OnRatioChanged.Raise();
    }
}

} // namespace VorplexTools
