#pragma once
// A drawable UI element: a colour, a rectangle (the object's rect transform) and whether the pointer
// can hit it. The renderer draws it with its colour's alpha times its canvas groups' alpha.
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/UIBehaviour.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public UIBehaviour {
public:
    static void Bind(Engine::TypeBuilder<Graphic>& b);
    Color color{1, 1, 1, 1};
    // Whether a touch on the rectangle hits this graphic (and so is caught by it or its receivers).
    bool raycastTarget = true;

    RectTransform& GetRectTransform() const;
    // The nearest canvas on this object or above it.
    Canvas* GetCanvas() const;
    // The colour's alpha times the alpha of the canvas groups above.
    float EffectiveAlpha() const;

    void Awake() override;
};

} // namespace Engine
