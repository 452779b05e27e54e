/*
 * Decides whether a control can be used and tracks its press: a press counts only if interaction
 * is allowed when the pointer goes down, while pointer up clears it in any case.
 */
#include "platform/ui/Selectable.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

void Selectable::Bind(Engine::TypeBuilder<Selectable>& b) {
    b.Base<UIBehaviour>().Field("interactable", &Selectable::interactable);
}

} // namespace Engine
