/*
 * Finds the rect transform and canvas group of a menu's body, preferring the references set on it.
 */
#include "toolkit/menus/Body.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace VorplexTools::Menus {

Engine::RectTransform* Body::RectTransform() const {
    if (auto* rt = rectTransform.Get()) return rt;
    // The result is not stored, so this lookup repeats on each call while the reference is empty.
    return Owner().GetComponent<Engine::RectTransform>();
}

Engine::CanvasGroup* Body::CanvasGroup() const {
    if (auto* g = canvasGroup.Get()) return g;
    return Owner().GetComponent<Engine::CanvasGroup>();
}

void Body::Bind(Engine::TypeBuilder<Body>& b) {
    b.Field("rectTransform", &Body::rectTransform).Field("canvasGroup", &Body::canvasGroup);
}

} // namespace VorplexTools::Menus
