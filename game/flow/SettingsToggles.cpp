/*
 * Flips a stored flag, applies the change, then redraws both labels. The save store is the single
 * source of the state: Refresh reads the flags back from it, and no copy is kept in the component.
 */
#include "game/flow/SettingsToggles.h"

#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/flow/GameManager.h"

#include "platform/haptics/HapticsService.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/Text.h"

namespace Menus {

// The flag is stored even when there is no sound manager to apply it to.
void SettingsToggles::ToggleSound() {
    SaveManager* save = SaveManager::Instance();
    const bool on = !save->GetSoundEnabled();
    save->SetSoundEnabled(on);
    if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundActive(on);
    Refresh();
}

void SettingsToggles::ToggleHaptics() {
    SaveManager* save = SaveManager::Instance();
    const bool on = !save->GetHapticsEnabled();
    // Stored before the pulse is requested, so anything that consults the flag during the pulse
    // already finds haptics on. Switching off gives no pulse.
    save->SetHapticsEnabled(on);
    // Switched on, it says so the way it will speak from now on.
    if (on)
        if (GameManager* game = GameManager::Instance()) game->SetHaptic(Engine::HapticType::LightImpact);
    Refresh();
}

// Without a save store the labels keep their present text. Each label is optional, and one that is
// missing does not stop the other from being updated.
void SettingsToggles::Refresh() {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    if (Engine::Text* label = _soundLabel.Get())
        label->SetText(save->GetSoundEnabled() ? _soundOn : _soundOff);
    if (Engine::Text* label = _hapticsLabel.Get())
        label->SetText(save->GetHapticsEnabled() ? _hapticsOn : _hapticsOff);
}

void SettingsToggles::Bind(Engine::TypeBuilder<SettingsToggles>& b) {
    b.Field("_soundLabel", &SettingsToggles::_soundLabel)
        .Field("_hapticsLabel", &SettingsToggles::_hapticsLabel)
        .Field("_soundOn", &SettingsToggles::_soundOn)
        .Field("_soundOff", &SettingsToggles::_soundOff)
        .Field("_hapticsOn", &SettingsToggles::_hapticsOn)
        .Field("_hapticsOff", &SettingsToggles::_hapticsOff)
        .Method("ToggleSound", &SettingsToggles::ToggleSound)
        .Method("ToggleHaptics", &SettingsToggles::ToggleHaptics);
}

} // namespace Menus
