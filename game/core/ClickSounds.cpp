#include "game/core/ClickSounds.h"

#include "game/core/SoundManager.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/World.h"

#include <algorithm>

void ClickSounds::Start() {
    WireNewButtons();
}

void ClickSounds::Update() {
    WireNewButtons();
}

void ClickSounds::WireNewButtons() {
    // A new button means a component was added, which moves the structure version: a world that
    // stands still needs no search.
    const std::uint64_t version = GetWorld().StructureVersion();
    if (version == seenVersion_) return;
    seenVersion_ = version;
    std::erase_if(wired_, [](const Engine::Weak<Engine::Button>& b) { return !b.Get(); });
    for (Engine::Button* button : GetWorld().FindAll<Engine::Button>(true)) {
        const bool known =
            std::any_of(wired_.begin(), wired_.end(),
                        [button](const Engine::Weak<Engine::Button>& b) { return b.Get() == button; });
        if (known) continue;
        button->onClick.Add([] { SoundManager::Play(SoundId::CLICK); }, this);
        wired_.emplace_back(button);
    }
}

void ClickSounds::Bind(Engine::TypeBuilder<ClickSounds>&) {}
