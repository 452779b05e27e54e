/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle rectangle. A
 * press or drag becomes a fraction of the slider's length, then a value, and ends in Apply like a
 * value set by code. Apply stores the constrained value, moves the visuals and only then raises
 * the event.
 */
#include "platform/ui/Slider.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Slider::Constrain(float v) const {
    // The range may be given backwards, and std::clamp is undefined when its low bound exceeds its
    // high one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::nearbyint(v) : v;
}

void Slider::SetValue(float v) {
    Apply(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Apply(v, false);
}

void Slider::Apply(float v, bool notify) {
    if (std::isnan(v)) return; // a NaN passes the clamp; the value is kept
    v = Constrain(v);
    // Compared after constraining, so dragging on past an end, or within one whole-number step,
    // raises no further events.
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(v);
}

// Works for a backwards range too: from 10 to 0, a value of 4 gives (4 - 10) / (0 - 10) = 0.6. An
// empty range gives 0 instead of dividing by zero.
float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

// A loaded value goes straight to the member, so it is constrained here, without an event.
void Slider::Awake() {
    value_ = Constrain(value_);
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

// With a left edge at 100 and a length of 200, a pointer at 150 gives 0.25, or 0.75 from right to
// left. Positions beyond the ends are clamped by SetNormalizedValue.
void Slider::FollowPointer(Vector2 p) {
    const Rect r = RectTransform::Of(Owner()).WorldRect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    if (length <= 0) return;
    float n = horizontal ? (p.x - r.x) / length : (p.y - r.y) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        // The current anchors are read first so that those across the sliding axis stay as they
        // are. At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        Vector2 min = fill->AnchorMin(), max = fill->AnchorMax();
        min[axis] = reversed ? 1 - n : 0;
        max[axis] = reversed ? 1 : n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = reversed ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::Bind(Engine::TypeBuilder<Slider::Direction>& b) {
    b.Value("LeftToRight", Slider::Direction::LeftToRight)
        .Value("RightToLeft", Slider::Direction::RightToLeft)
        .Value("BottomToTop", Slider::Direction::BottomToTop)
        .Value("TopToBottom", Slider::Direction::TopToBottom);
}

void Slider::Bind(Engine::TypeBuilder<Slider>& b) {
    b.Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_);
}

} // namespace Engine
