#pragma once
// Put on a canvas's object, it lets the pointer hit the canvas's graphics (those of nested canvases
// too, unless they carry a raycaster of their own). A canvas without one is not touched.
#include "platform/ui/UIBehaviour.h"

namespace Engine {

class PointerRaycaster : public UIBehaviour {};

} // namespace Engine
