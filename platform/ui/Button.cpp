#include "platform/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

} // namespace Engine
