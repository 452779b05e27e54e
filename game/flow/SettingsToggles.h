#pragma once
// The main menu's two switches, sound and haptics: each button flips its stored flag (the save
// store's "SoundEnabled" and "HapticsEnabled") and its label says the state.
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <string>

namespace Engine {
class Text;
} // namespace Engine

namespace Menus {

class SettingsToggles : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<SettingsToggles>& b);

    // --- scene data
    Engine::Weak<Engine::Text> _soundLabel;
    Engine::Weak<Engine::Text> _hapticsLabel;
    std::string _soundOn = "SOUND ON";
    std::string _soundOff = "SOUND OFF";
    std::string _hapticsOn = "HAPTICS ON";
    std::string _hapticsOff = "HAPTICS OFF";

    void ToggleSound();
    void ToggleHaptics();
    // The labels from the stored flags.
    void Refresh();

protected:
    void Start() override { Refresh(); }
};

} // namespace Menus
