#pragma once
// Works out the scale factor of the root canvas on the same object from the screen.
//   ConstantPixelSize     the fixed `scaleFactor`
//   ScaleWithScreenSize   against `referenceResolution`: matching the width (0), the height (1) or a
//                         blend in between (on a log scale), or the smaller / larger of the two ratios
//   ConstantPhysicalSize  from the screen's dots per inch (`fallbackScreenDPI` when it has none)
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/UIBehaviour.h"

namespace Engine {

struct Screen;

class CanvasScaler : public UIBehaviour {
public:
    static void Bind(Engine::TypeBuilder<CanvasScaler>& b);
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    static void Bind(Engine::TypeBuilder<ScaleMode>& b);
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    static void Bind(Engine::TypeBuilder<ScreenMatchMode>& b);
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };
    static void Bind(Engine::TypeBuilder<Unit>& b);

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{946, 2048};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.75f;
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96;
    float defaultSpriteDPI = 96;
    float referencePixelsPerUnit = 100;

    // Always above zero: a screen or reference of no size gives 1.
    float ComputeScaleFactor(const Screen& screen) const;

    void Awake() override;
};

} // namespace Engine
