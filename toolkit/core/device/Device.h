#pragma once
// Watches the screen's aspect ratio (width / height in pixels) every frame and announces changes,
// such as a turn from portrait to landscape or a window resize.
#include "toolkit/core/singletons/SingletonAutoInitialize.h"

#include "platform/base/Event.h"

namespace VorplexTools {

// The ratio one world's screen had, and its change notice.
struct DeviceState {
    float ratio = 0;
    float b_ratio = 0; // the ratio measured this frame
    Engine::Event<> OnRatioChanged;
};

class Device : public SingletonAutoInitialize<Device> {
public:
    static constexpr float minTabletDiagonal = 6.5f; // inches
    static constexpr float inchToCm = 2.54f;
    static constexpr float fallbackDpi = 160.0f;

    // The current world's.
    static DeviceState& State() { return Engine::SharedState::Current().Get<DeviceState>(); }
    static float Ratio() { return State().ratio; }
    static Engine::Event<>& OnRatioChanged() { return State().OnRatioChanged; }

    // The screen's density, or the fallback when the platform reports none.
    static float Dpi();
    static float PixelsPerCentimeter() { return Dpi() / inchToCm; }
    static float DiagonalInches();
    static bool IsTablet() { return DiagonalInches() >= minTabletDiagonal; }

protected:
    void Awake() override;
    void Update() override;

private:
    // False while the screen has no area (a minimised window): the last ratio is kept.
    bool MeasureRatio(float& out);
};

} // namespace VorplexTools
