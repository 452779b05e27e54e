#pragma once
// The two mini-game stations as the in-game view's exit buttons reach them. The stations' own
// classes live in a module above this one and derive from these.
#include "platform/runtime/Component.h"

class SieveMiniGameExit : public Engine::Component {
public:
    // The exit button of the sieving panel.
    virtual void ExitSieveMiniGame() = 0;
};

class MeltMiniGameExit : public Engine::Component {
public:
    // The exit button of the melting panel; ignored while no melting run is active.
    virtual void ExitMeltMiniGame() = 0;
};
