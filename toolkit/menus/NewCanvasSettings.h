/*
 * Declares an asset that holds one canvas value and a group of scaler values, each with a default.
 * Callers either read single values through the getters or pass a canvas and scaler to ApplyTo,
 * which writes them all. There are no setters: the fields are private and reach the editor through
 * Bind.
 */
#pragma once
// The canvas and canvas-scaler settings that every new menu starts with.
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"
#include "platform/resources/DataAsset.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "toolkit/menus/MenusTypes.h"

namespace VorplexTools::Menus {

class NewCanvasSettings : public Engine::DataAsset {
public:
    // Being a member, Bind can take pointers to the private fields below.
    static void Bind(Engine::TypeBuilder<NewCanvasSettings>& b);
    // Inside this class RenderMode and ScaleMode name these getters, so the types of the same name
    // need their Engine qualification.
    Engine::RenderMode RenderMode() const { return renderMode; }
    Engine::CanvasScaler::ScaleMode ScaleMode() const { return scaleMode; }
    float ScaleFactor() const { return scaleFactor; }
    Engine::Vector2 ReferenceResolution() const { return referenceResolution; }
    Engine::CanvasScaler::ScreenMatchMode ScreenMatchMode() const { return screenMatchMode; }
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    Engine::CanvasScaler::Unit PhysicalUnit() const { return physicalUnit; }
    float FallbackScreenDPI() const { return fallbackScreenDPI; }
    float DefaultSpriteDPI() const { return defaultSpriteDPI; }
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit; }

    // Gives a new menu's canvas and scaler these settings.
    void ApplyTo(Engine::Canvas& canvas, Engine::CanvasScaler& scaler) const;

private:
    Engine::RenderMode renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    Engine::CanvasScaler::ScaleMode scaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;
    // A portrait layout: the width is about 0.46 of the height.
    Engine::Vector2 referenceResolution{946, 2048};
    Engine::CanvasScaler::ScreenMatchMode screenMatchMode =
        Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    // Goes with the MatchWidthOrHeight mode chosen just above.
    float matchWidthOrHeight = 0.75f;
    Engine::CanvasScaler::Unit physicalUnit = Engine::CanvasScaler::Unit::Points;
    float fallbackScreenDPI = 96;
    float defaultSpriteDPI = 96;
    float referencePixelsPerUnit = 100;
};

} // namespace VorplexTools::Menus
