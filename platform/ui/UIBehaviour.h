#pragma once
// The base of the UI layer's components, and the marker of components that take pointer events.
#include "platform/base/Math.h"
#include "platform/runtime/Component.h"

namespace Engine {

class UIBehaviour : public Component {};

// Marks a component as a receiver of pointer events. A touch that hits a graphic goes to the nearest
// object, from the graphic's own object up to its canvas, that holds a receiver (buttons, toggles,
// sliders... and any component that derives from this too); without one, to the graphic's object.
// Every enabled receiver on that object then gets the pointer hooks.
// The UI service (and a physics pointer raycast) call these; they are the pointer's hooks, in the
// order the UI service documents.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};      // screen pixels, origin bottom left
    Vector2 pressPosition{}; // where the touch began
    Vector2 delta{};         // movement since the previous event
    int clickCount = 0;
};

class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;

    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
    virtual void OnDrag(const PointerEventData& /*e*/) {}
    virtual void OnEndDrag(const PointerEventData& /*e*/) {}
};

} // namespace Engine
