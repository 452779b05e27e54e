#pragma once
// The layout of a UI element inside its parent's rectangle.
//
// The anchors (fractions of the parent rectangle, min and max corners) mark a reference area; the
// element's rectangle is that area grown by `sizeDelta`, and its pivot sits `anchoredPosition` away
// from the anchors' reference point. Equivalently, the lower-left and upper-right corners sit at
// `OffsetMin` / `OffsetMax` from the anchor corners.
//
// The layout is the truth: the element's transform follows it (its local position is the pivot in
// the parent's rectangle). A transform moved by other code is taken back into `anchoredPosition`
// the next time the layout is read, so tweens and followers may move either. The root rectangle of a
// screen-space canvas is driven by the canvas: the whole screen, in canvas units.
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/UIBehaviour.h"

#include <array>
#include <cstdint>

namespace Engine {

class Canvas;
class SceneObject;

class RectTransform : public UIBehaviour {
public:
    static void Bind(Engine::TypeBuilder<RectTransform>& b);
    // The object's rect transform, added when it has none.
    static RectTransform& Of(SceneObject& object);

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Both anchors at once, e.g. (0, 0) and (1, 1) to stretch over the parent.
    void SetAnchors(Vector2 min, Vector2 max);

    // The lower-left corner's offset from the lower-left anchor; setting it keeps the upper-right corner.
    Vector2 OffsetMin() const;
    // The upper-right corner's offset from the upper-right anchor; setting it keeps the lower-left corner.
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in the element's own space: x, y relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const {
        const Rect r = GetRect();
        return {r.width, r.height};
    }
    // The parent's rectangle (empty when the parent has no rect transform).
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;
    // The canvas that drives this rectangle, if it is the root of a screen-space canvas.
    Canvas* DrivingCanvas() const;

    // Corners in world space (screen pixels under a screen-space canvas): lower left, upper left,
    // upper right, lower right. Brings the transforms of this element and its ancestors up to date.
    std::array<Vector3, 4> WorldCorners() const;
    // The screen-aligned bounds of the world corners.
    Rect WorldRect() const;
    bool ContainsWorldPoint(Vector2 p) const;

    // Raised by the UI service when the rectangle's width or height has changed since its last look.
    Event<>& OnDimensionsChanged() { return onDimensionsChanged_; }

    // Moves the transform to the layout (adopting an outside move first).
    void SyncTransform() const;
    // Raises OnDimensionsChanged when the size differs from the one last seen.
    void CheckDimensions();

    void OnEnable() override { SyncTransform(); }

    // A layout field changed: every cached rectangle is worked out again when next read. The setters
    // call it; so must whatever writes the reflected fields of a live element (a field copy).
    static void LayoutChanged();

private:
    Vector2 AnchorReference() const;
    void WriteTransform() const;
    // The parent's rect transform, the canvas on this object and the driven canvas at the top of the
    // chain: looked up again only when the world's structure has changed since the last look.
    void RefreshLinks() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};

    mutable const RectTransform* parent_ = nullptr;
    mutable Canvas* canvas_ = nullptr;     // on this object
    mutable const Canvas* root_ = nullptr; // the driving canvas this rectangle hangs from
    mutable std::uint64_t linksSeen_ = 0;
    // The rectangle as last worked out, valid while no layout field changed anywhere since
    // (`generationSeen_`) and the root canvas keeps the size it had then.
    mutable Rect rect_{};
    mutable std::uint64_t generationSeen_ = 0;
    mutable Vector2 rootSizeSeen_{0, 0};

    mutable Vector2 written_{0, 0}; // the local position last given to the transform
    mutable bool synced_ = false;
    Vector2 lastSize_{0, 0};
    bool sizeKnown_ = false;
    Event<> onDimensionsChanged_;
};

} // namespace Engine
