/*
 * Lays out UI elements: anchors, pivot, size delta and the parent's rectangle give a local
 * rectangle, and the anchored position gives the transform's place in the parent. Rectangles are
 * worked out on demand and kept until a layout field, the root's size or the world's structure
 * changes. Since other code may move the transform directly, setters first call SyncTransform to
 * adopt such a move, then change their field and call WriteTransform. A driven root canvas
 * bypasses this and takes its rectangle and transform from the screen.
 */
#include "platform/ui/RectTransform.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <vector>

namespace Engine {

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    // Read before the component is added, so nothing that adding it sets off can alter the value.
    const Vector3 at = object.GetTransform().LocalPosition();
    auto* rt = object.AddComponent<RectTransform>();
    // With no rectangle above it to anchor to (a world-space canvas placed by its transform), the
    // element's layout starts where the object already stands.
    if (!rt->ParentRectTransform() && !rt->DrivingCanvas()) {
        rt->anchoredPosition_ = {at.x, at.y};
        rt->WriteTransform();
    }
    return *rt;
}

namespace {
// Moves on with every change to a layout field of any rect transform.
std::uint64_t g_layoutGeneration = 1;
} // namespace

// One shared count makes every kept rectangle stale at once, with no walk down to the children
// that depend on this one. It starts at 1, so a seen generation of 0 forces a fresh calculation.
void RectTransform::LayoutChanged() {
    ++g_layoutGeneration;
}

void RectTransform::RefreshLinks() const {
    const std::uint64_t now = GetWorld().StructureVersion();
    if (linksSeen_ == now) return;
    linksSeen_ = now;
    SceneObject* p = Owner().Parent();
    // Looks at the direct parent object alone: one without a rect transform cuts the element off
    // from rectangles higher up.
    parent_ = p ? p->GetComponent<RectTransform>() : nullptr;
    canvas_ = Owner().GetComponent<Canvas>();
    if (canvas_ && canvas_->IsRootCanvas())
        root_ = canvas_;
    else if (parent_) {
        // The parent's links must be current before its root is copied; the call climbs until it
        // meets fresh links or the top.
        parent_->RefreshLinks();
        root_ = parent_->root_;
    } else {
        root_ = nullptr;
    }
    generationSeen_ = 0; // the rectangle may hang from another parent now
}

Canvas* RectTransform::DrivingCanvas() const {
    RefreshLinks();
    return canvas_ && canvas_->DrivesItsRect() ? canvas_ : nullptr;
}

RectTransform* RectTransform::ParentRectTransform() const {
    RefreshLinks();
    return const_cast<RectTransform*>(parent_);
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = ParentRectTransform();
    return p ? p->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
    RefreshLinks();
    // Only a driven root reads the screen; below it, the root's size says whether the screen moved.
    const bool drivenRoot = root_ == canvas_ && canvas_ && canvas_->DrivesItsRect();
    const Vector2 rootSize = root_ && root_->DrivesItsRect() ? root_->DrivenSize() : Vector2{0, 0};
    // The generation covers layout fields; the root's size covers screen and scale changes, which
    // do not move the generation.
    if (generationSeen_ == g_layoutGeneration && rootSize == rootSizeSeen_) return rect_;
    if (drivenRoot) {
        rect_ = {-0.5f * rootSize.x, -0.5f * rootSize.y, rootSize.x, rootSize.y};
    } else {
        const Rect p = ParentRect();
        // A parent 400 wide, anchors 0.25 to 0.75 and a size delta of 20 give 400 * 0.5 + 20 =
        // 220; with pivot 0.5 the rectangle starts at -110. When the anchors coincide, the size
        // delta is the whole size.
        const float w = p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
        const float h = p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
        rect_ = {-pivot_.x * w, -pivot_.y * h, w, h};
    }
    generationSeen_ = g_layoutGeneration;
    rootSizeSeen_ = rootSize;
    return rect_;
}

// The point in the parent's space from which the anchored position counts: the pivot's fraction of
// the way between the anchors. For a parent from -200 to 200, anchors 0.25 to 0.75 and pivot 0.5,
// x is 0.
Vector2 RectTransform::AnchorReference() const {
    const Rect p = ParentRect();
    return {p.x + p.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            p.y + p.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

void RectTransform::SyncTransform() const {
    if (IsDestroyed()) return;
    if (Canvas* c = DrivingCanvas()) {
        c->DriveTransform();
        return;
    }
    const Vector3 local = Owner().GetTransform().LocalPosition();
    // Compares with the last position written, not with the current target: a layout change shifts
    // the target but leaves the transform alone, and must not pass for an outside move. Before the
    // first write there is nothing to compare with.
    if (synced_ && (local.x != written_.x || local.y != written_.y)) {
        // Moved from outside: that move is the new layout.
        anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference();
        written_ = {local.x, local.y};
        return;
    }
    WriteTransform();
}

void RectTransform::WriteTransform() const {
    Transform& t = Owner().GetTransform();
    const Vector2 target = AnchorReference() + anchoredPosition_;
    const Vector3 local = t.LocalPosition();
    // Writes only on a difference, so an element at rest leaves its transform untouched; z is kept
    // as it stands.
    if (local.x != target.x || local.y != target.y) t.SetLocalPosition({target.x, target.y, local.z});
    written_ = target;
    synced_ = true;
}

Vector2 RectTransform::AnchoredPosition() const {
    SyncTransform();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    SyncTransform();
    anchoredPosition_ = v;
    WriteTransform();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // An outside move has to be converted while the old anchors still hold, or it would be
    // measured from the wrong reference point.
    SyncTransform();
    anchorMin_ = v;
    LayoutChanged();
    WriteTransform();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    SyncTransform();
    anchorMax_ = v;
    LayoutChanged();
    WriteTransform();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SyncTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    LayoutChanged();
    WriteTransform();
}

void RectTransform::SetPivot(Vector2 v) {
    SyncTransform();
    pivot_ = v;
    LayoutChanged();
    WriteTransform();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    SyncTransform();
    sizeDelta_ = v;
    LayoutChanged();
    WriteTransform();
}

Vector2 RectTransform::OffsetMin() const {
    // The lower left corner measured from the lower left anchor: position 10, size delta 40 and
    // pivot 0.5 give -10, and OffsetMax gives 30.
    return AnchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    SyncTransform();
    // Moves one corner and holds the opposite one. From position 10, size delta 40 and pivot 0.5,
    // a new minimum of -30 is a shift of -20: the size delta becomes 60, the position 0, and the
    // maximum stays 30.
    const Vector2 shift = v - (anchoredPosition_ - sizeDelta_ * pivot_);
    sizeDelta_ -= shift;
    anchoredPosition_ += shift * (Vector2(1, 1) - pivot_);
    LayoutChanged();
    WriteTransform();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    SyncTransform();
    const Vector2 shift = v - (anchoredPosition_ + sizeDelta_ * (Vector2(1, 1) - pivot_));
    sizeDelta_ += shift;
    anchoredPosition_ += shift * pivot_;
    LayoutChanged();
    WriteTransform();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    // Ancestors first, so that each transform is placed in an up-to-date parent.
    std::vector<const RectTransform*> chain;
    for (const RectTransform* rt = this; rt; rt = rt->ParentRectTransform())
        chain.push_back(rt);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->SyncTransform();
    const Rect r = GetRect();
    const Transform& t = Owner().GetTransform();
    // The corners run round the outline from the lower left through the upper left;
    // ContainsWorldPoint relies on neighbours in this order forming edges.
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

// The upright box around the corners, so for a rotated element it is larger than the element
// itself.
Rect RectTransform::WorldRect() const {
    const auto c = WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vector2 p) const {
    const auto c = WorldCorners();
    // Inside a convex quad of either winding: the point is on the same side of all four edges.
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a{c[static_cast<std::size_t>(i)].x, c[static_cast<std::size_t>(i)].y};
        const Vector2 b{c[static_cast<std::size_t>((i + 1) % 4)].x,
                        c[static_cast<std::size_t>((i + 1) % 4)].y};
        // The sign tells the side of the edge from a to b. A point on the edge's line gives zero
        // and counts for neither side, so the border belongs to the rectangle.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) ++positive;
        if (cross < 0) ++negative;
    }
    if (positive > 0 && negative > 0) return false;
    return positive + negative > 0; // a rectangle of no area contains nothing
}

void RectTransform::CheckDimensions() {
    const Vector2 size = Size();
    // The first call merely records the size, with no earlier one to differ from. The new size is
    // stored before the event is raised, so a listener that calls back in does not raise it again
    // for the same change.
    const bool changed = sizeKnown_ && size != lastSize_;
    lastSize_ = size;
    sizeKnown_ = true;
    if (changed) onDimensionsChanged_.Raise();
}

void RectTransform::Bind(Engine::TypeBuilder<RectTransform>& b) {
    b.Base<UIBehaviour>()
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
}

} // namespace Engine
