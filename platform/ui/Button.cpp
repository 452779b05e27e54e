#include "platform/ui/Button.h"

#include "platform/reflection/Reflection.h"

namespace Engine {

void Button::Press() {
    if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Bind(Engine::TypeBuilder<Button>& b) {
    b.Base<Selectable>().Method("Press", &Button::Press);
}

} // namespace Engine
