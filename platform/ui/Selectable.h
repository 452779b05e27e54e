#pragma once
// The base of the controls that take the pointer (buttons, toggles, sliders, drop-downs, input
// fields): whether it can be used now, and whether a finger is pressing it.
#include "platform/reflection/Binding.h"
#include "platform/ui/UIBehaviour.h"

namespace Engine {

class Graphic;

class Selectable : public UIBehaviour, public PointerReceiver {
public:
    static void Bind(Engine::TypeBuilder<Selectable>& b);
    bool interactable = true;

    // Enabled on an active object, `interactable`, and no canvas group above forbids interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    // A control that goes inactive lets go of the finger.
    void BeforeDisable() final { pressed_ = false; }

private:
    bool pressed_ = false;
};

} // namespace Engine
