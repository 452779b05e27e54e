#pragma once
// What the save store tells the game-events manager when it counts a mini-game run. The
// game-events manager sits in a module above the save store, so the store reaches it through this
// interface: the manager installs itself when it registers and the slot empties when it is destroyed.
#include "platform/runtime/Component.h"

class MiniGameRunReporter {
public:
    virtual ~MiniGameRunReporter() = default;

    virtual void SetFinishedDigMiniGame() = 0;
    virtual void SetFinishedSieveMiniGame() = 0;
    virtual void SetFinishedMeltMiniGame() = 0;

    // The installed reporter, or nullptr when none is installed or its component is gone.
    static MiniGameRunReporter* Current() { return s_component.Get() ? s_current : nullptr; }
    // `component` is the reporter's own component; its life decides the slot's.
    static void Install(MiniGameRunReporter* reporter, Engine::Component* component) {
        s_current = reporter;
        s_component.Reset(component);
    }

private:
    inline static MiniGameRunReporter* s_current = nullptr;
    inline static Engine::Weak<Engine::Component> s_component;
};
