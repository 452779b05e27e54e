#pragma once
// The part of a menu that transitions move, scale and fade. Its object carries a canvas group.
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
} // namespace Engine

namespace VorplexTools::Menus {

class Body : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<Body>& b);
    // Editor-set; when unset, the ones on the body's own object.
    Engine::Weak<Engine::RectTransform> rectTransform;
    Engine::Weak<Engine::CanvasGroup> canvasGroup;

    Engine::RectTransform* RectTransform() const;
    Engine::CanvasGroup* CanvasGroup() const;
};

} // namespace VorplexTools::Menus
