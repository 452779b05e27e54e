#include "game/core/ClickSounds.h"

#include "game/core/SoundManager.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"

void ClickSounds::Start() {
    for (Engine::Button* button : GetWorld().FindAll<Engine::Button>(true))
        button->onClick.Add([] { SoundManager::Play(SoundId::CLICK); }, this);
}

void ClickSounds::Bind(Engine::TypeBuilder<ClickSounds>&) {}
