#pragma once
// A slider: a value between `minValue` and `maxValue` (whole numbers if asked), set by code or by
// pressing and dragging along the slider's rectangle. The fill rectangle stretches from the start
// to the value, the handle sits at the value.
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class RectTransform;

class Slider : public Selectable {
public:
    static void Bind(Engine::TypeBuilder<Slider>& b);
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    static void Bind(Engine::TypeBuilder<Direction>& b);

    Weak<RectTransform> fillRect;
    Weak<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped to the range (and rounded to a whole number, halves to even, when asked); raises
    // onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void Awake() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float Constrain(float value) const;
    void Apply(float value, bool notify);
    void FollowPointer(Vector2 screenPosition);
    void UpdateVisuals();

    float value_ = 0;
};

} // namespace Engine
