#pragma once
// A button: a click on it (press and release over it without a drag) raises `onClick` while it is
// interactable.
#include "platform/base/Event.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Button : public Selectable {
public:
    static void Bind(Engine::TypeBuilder<Button>& b);
    Event<> onClick;

    // Clicks the button from code, under the same condition as a touch.
    void Press();

    void OnPointerClick(const PointerEventData& e) override;
};

} // namespace Engine
