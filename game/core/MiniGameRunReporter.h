#pragma once
// What the save store tells the game-events manager when it counts a mini-game run. The
// game-events manager sits in a module above the save store, so the store reaches it through this
// interface: the manager installs itself in its world when it registers and the slot empties when
// it is destroyed.
#include "platform/runtime/Component.h"
#include "platform/runtime/World.h"

class MiniGameRunReporter {
public:
    virtual ~MiniGameRunReporter() = default;

    virtual void SetFinishedDigMiniGame() = 0;
    virtual void SetFinishedSieveMiniGame() = 0;
    virtual void SetFinishedMeltMiniGame() = 0;

    // The world's installed reporter, or nullptr when none is installed or its component is gone.
    static MiniGameRunReporter* Current(Engine::World& world) {
        const Slot& slot = world.Shared().Get<Slot>();
        return slot.component.Get() ? slot.reporter : nullptr;
    }
    // `component` is the reporter's own component; its life decides the slot's, in its world.
    static void Install(MiniGameRunReporter* reporter, Engine::Component* component) {
        Slot& slot = component->GetWorld().Shared().Get<Slot>();
        slot.reporter = reporter;
        slot.component.Reset(component);
    }

private:
    struct Slot {
        MiniGameRunReporter* reporter = nullptr;
        Engine::Weak<Engine::Component> component;
    };
};
