#pragma once
// Every button clicks: whenever the world's structure has changed, this component gives each button
// found in the world (inactive ones too) that it has not reached yet a listener that plays the sound manager's CLICK, so buttons
// spawned later (a location's, a rewarded button's, a reloaded template's) click as well.
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <vector>

class ClickSounds : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<ClickSounds>& b);

protected:
    void Start() override;
    void Update() override;

private:
    void WireNewButtons();
    std::vector<Engine::Weak<Engine::Button>> wired_;
    std::uint64_t seenVersion_ = 0;
};
