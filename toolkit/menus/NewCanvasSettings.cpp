/*
 * Copies a stored set of canvas and scaler values onto a given canvas and its scaler, and
 * publishes those values to reflection so that they can be edited as an asset.
 */
#include "toolkit/menus/NewCanvasSettings.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools::Menus {

// Every setting is written whatever the scale mode is, replacing what the canvas and scaler held
// before. A new setting needs a line here as well as one in Bind, or it will be stored but not
// applied.
void NewCanvasSettings::ApplyTo(Engine::Canvas& canvas, Engine::CanvasScaler& scaler) const {
    canvas.renderMode = renderMode;
    // The scaler calls this uiScaleMode, while the asset's field is scaleMode; the other names
    // match.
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

void NewCanvasSettings::Bind(Engine::TypeBuilder<NewCanvasSettings>& b) {
    b.Field("renderMode", &NewCanvasSettings::renderMode)
        .Field("scaleMode", &NewCanvasSettings::scaleMode)
        .Field("scaleFactor", &NewCanvasSettings::scaleFactor)
        .Field("referenceResolution", &NewCanvasSettings::referenceResolution)
        .Field("screenMatchMode", &NewCanvasSettings::screenMatchMode)
        .Field("matchWidthOrHeight", &NewCanvasSettings::matchWidthOrHeight)
        .Field("physicalUnit", &NewCanvasSettings::physicalUnit)
        .Field("fallbackScreenDPI", &NewCanvasSettings::fallbackScreenDPI)
        .Field("defaultSpriteDPI", &NewCanvasSettings::defaultSpriteDPI)
        .Field("referencePixelsPerUnit", &NewCanvasSettings::referencePixelsPerUnit);
}

} // namespace VorplexTools::Menus
