#include "toolkit/core/device/Device.h"

#include "platform/runtime/World.h"

#include <cmath>

namespace VorplexTools {

bool Device::MeasureRatio(float& out) {
    const Engine::Screen& screen = GetWorld().GetScreen();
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
    DeviceState& state = GetWorld().Shared().Get<DeviceState>();
    if (MeasureRatio(state.ratio)) state.b_ratio = state.ratio;
}

void Device::Update() {
    DeviceState& state = GetWorld().Shared().Get<DeviceState>();
    if (!MeasureRatio(state.b_ratio)) return;
    if (state.b_ratio != state.ratio) {
        state.ratio = state.b_ratio;
        state.OnRatioChanged.Raise();
    }
}

} // namespace VorplexTools
