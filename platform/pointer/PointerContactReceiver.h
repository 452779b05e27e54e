#pragma once
// What a component implements to be pressed, dragged and released through its object's colliders.
// The pointer-contact service (PointerContacts) calls these on every active and enabled component of
// the pressed object that derives from this:
//   OnPointerPress    a finger lands on one of the object's colliders (and no UI is there)
//   OnPointerDrag     each time that finger moves, wherever it now is, until it lifts
//   OnPointerRelease  the finger lifts, is cancelled or vanishes
// These are the pointer hooks of 3D objects; UI elements take theirs from the UI service.
#include "platform/base/Math.h"

namespace Engine {

struct PointerContact {
    int pointerId = 0;
    Vector2 position{};      // screen pixels, origin bottom left
    Vector2 pressPosition{}; // where the finger landed
    Vector2 delta{};         // movement since the previous event of this contact
    Vector3 pressPoint{};    // the world point the press ray hit
};

class PointerContactReceiver {
public:
    virtual ~PointerContactReceiver() = default;
    virtual void OnPointerPress(const PointerContact& /*contact*/) {}
    virtual void OnPointerDrag(const PointerContact& /*contact*/) {}
    virtual void OnPointerRelease(const PointerContact& /*contact*/) {}
};

} // namespace Engine
