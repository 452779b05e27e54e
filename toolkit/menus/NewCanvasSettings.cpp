#include "toolkit/menus/NewCanvasSettings.h"

namespace VorplexTools::Menus {

void NewCanvasSettings::ApplyTo(Engine::Canvas& canvas, Engine::CanvasScaler& scaler) const {
    canvas.renderMode = renderMode;
    scaler.uiScaleMode = scaleMode;
    scaler.scaleFactor = scaleFactor;
    scaler.referenceResolution = referenceResolution;
    scaler.screenMatchMode = screenMatchMode;
    scaler.matchWidthOrHeight = matchWidthOrHeight;
    scaler.physicalUnit = physicalUnit;
    scaler.fallbackScreenDPI = fallbackScreenDPI;
    scaler.defaultSpriteDPI = defaultSpriteDPI;
    scaler.referencePixelsPerUnit = referencePixelsPerUnit;
}

} // namespace VorplexTools::Menus
