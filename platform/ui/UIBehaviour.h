#pragma once
// The base of the UI layer's components, and the marker of components that take pointer events.
#include "platform/runtime/Component.h"

namespace Engine {

class UIBehaviour : public Component {};

// Marks a component as a receiver of pointer events. A touch that hits a graphic goes to the nearest
// object, from the graphic's own object up to its canvas, that holds a receiver (buttons, toggles,
// sliders... and any component that derives from this too); without one, to the graphic's object.
// Every enabled component of that object then gets the pointer hooks.
class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
};

} // namespace Engine
