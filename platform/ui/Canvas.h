#pragma once
// A canvas: the root of a tree of UI elements. A root canvas in screen space covers the whole
// screen: its rectangle is the screen size divided by its scale factor, and its transform is placed
// so that world positions under it are screen pixels (origin bottom left, y up). Canvases draw, and
// take the pointer, by sorting order; within one sorting order, by hierarchy order.
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
void Bind(Engine::TypeBuilder<RenderMode>& b);

class Canvas : public UIBehaviour {
public:
    static void Bind(Engine::TypeBuilder<Canvas>& b);
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // A nested canvas sorts on its own only with this set; otherwise it sorts with its parent canvas.
    bool overrideSorting = false;
    // Used when no canvas scaler sits on the canvas's object.
    float scaleFactor = 1;

    // No canvas on any ancestor.
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The canvas that decides this one's sorting order: itself when root or overriding, else its parent's.
    const Canvas& SortingCanvas() const;
    int EffectiveSortingOrder() const { return SortingCanvas().sortingOrder; }
    bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    // A root screen-space canvas sizes and places itself from the screen.
    bool DrivesItsRect() const { return IsScreenSpace() && IsRootCanvas(); }

    // The canvas scaler's factor for the current screen, or `scaleFactor`.
    float ScaleFactor() const;
    // The canvas rectangle's size in canvas units (a driven canvas: screen size / scale factor).
    Vector2 DrivenSize() const;
    // Places the transform of a driven canvas over the screen.
    void DriveTransform();

    // A canvas lays its elements out in its rectangle: it gets a rect transform when it has none.
    void Awake() override;

private:
    // The nearest canvas above, and the scaler on this object: looked up again only when the
    // world's structure has changed since the last look.
    const Canvas* ParentCanvas() const;
    const CanvasScaler* Scaler() const;
    void RefreshLinks() const;

    // What the scale factor is worked out from; the factor is reused while they stay the same.
    struct ScaleInputs {
        int width = -1, height = -1;
        float dpi = 0;
        bool scaled = false; // an enabled scaler decides
        CanvasScaler::ScaleMode mode{};
        CanvasScaler::ScreenMatchMode match{};
        CanvasScaler::Unit unit{};
        float factor = 0, matchWidthOrHeight = 0, fallbackDpi = 0;
        Vector2 reference{};
        bool operator==(const ScaleInputs&) const = default;
    };
    ScaleInputs CurrentScaleInputs() const;

    mutable const Canvas* parentCanvas_ = nullptr;
    mutable const CanvasScaler* scaler_ = nullptr;
    mutable std::uint64_t linksSeen_ = 0;
    mutable ScaleInputs scaleSeen_;
    mutable float scaleFactorSeen_ = 1;
};

} // namespace Engine
