#pragma once
// Every button of the scene clicks: at its first frame this component gives each button found in
// the world (inactive ones too) a listener that plays the sound manager's CLICK. Buttons spawned
// later (a location's, a rewarded button's) are not reached.
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

class ClickSounds : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<ClickSounds>& b);

protected:
    void Start() override;
};
