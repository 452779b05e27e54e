#include "platform/ui/Selectable.h"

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

} // namespace Engine
