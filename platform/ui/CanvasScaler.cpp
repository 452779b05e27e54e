/*
 * Registers the scaler's fields and its three nested enums with the reflection layer under fixed
 * names. The Bind overloads differ only in the type of builder they take, so the builder passed in
 * selects which one runs.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/reflection/Reflection.h"

namespace Engine {

// The strings are independent of the C++ identifiers: renaming an enumerator leaves its bound name
// as it was, and a new enumerator has no bound name until a line is added here.
void CanvasScaler::Bind(Engine::TypeBuilder<CanvasScaler::ScaleMode>& b) {
    b.Value("ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize)
        .Value("ConstantPhysicalSize", CanvasScaler::ScaleMode::ConstantPhysicalSize);
}

void CanvasScaler::Bind(Engine::TypeBuilder<CanvasScaler::ScreenMatchMode>& b) {
    b.Value("MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight)
        .Value("Expand", CanvasScaler::ScreenMatchMode::Expand)
        .Value("Shrink", CanvasScaler::ScreenMatchMode::Shrink);
}

void CanvasScaler::Bind(Engine::TypeBuilder<CanvasScaler::Unit>& b) {
    b.Value("Centimeters", CanvasScaler::Unit::Centimeters)
        .Value("Millimeters", CanvasScaler::Unit::Millimeters)
        .Value("Inches", CanvasScaler::Unit::Inches)
        .Value("Points", CanvasScaler::Unit::Points)
        .Value("Picas", CanvasScaler::Unit::Picas);
}

// The enum-typed fields hold the types bound by the overloads above, so a new enum field needs a
// Bind of its own as well.
void CanvasScaler::Bind(Engine::TypeBuilder<CanvasScaler>& b) {
    b.Base<UIBehaviour>()
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("physicalUnit", &CanvasScaler::physicalUnit)
        .Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI)
        .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

} // namespace Engine
