#pragma once
// The animated on/off switch of the boolean agents: a knob sliding along a back whose colour and
// label follow the value.
#include "platform/base/Event.h"
#include "platform/base/Math.h"

#include <string>

namespace VorplexTools::Velkor {

class NiceToggle {
public:
    struct StateSettings {
        std::string text;
        Engine::Color textColor{1, 1, 1, 1};
        Engine::Color backColor{0, 0, 0, 1};
    };

    StateSettings trueSet{"ON", {1, 1, 1, 1}, {0.26f, 0.70f, 0.36f, 1}};
    StateSettings falseSet{"OFF", {0.85f, 0.85f, 0.85f, 1}, {0.30f, 0.30f, 0.34f, 1}};
    float offset = 20;
    Engine::Vector2 backSize{150, 56}; // the back's rectangle
    Engine::Vector2 knobSize{48, 48};  // the knob's rectangle
    Engine::Event<bool> pressed;

    bool value = false;
    std::string text;
    bool alignLeft = false; // the label sits left while on, right while off
    Engine::Color backColor{0, 0, 0, 1}, textColor{1, 1, 1, 1};
    float position = 0; // the knob's target x from the back's centre
    float p = 0;        // the knob's x now

    void Initialize(bool v);
    void Press();
    void Refresh();
    // Jumps to the targets at once.
    void Teleport();
    // Colours move toward their targets by 5 x dt of the way, the knob by 10 x dt.
    void Tick(float dt);

private:
    Engine::Color targetBack_{0, 0, 0, 1}, targetText_{1, 1, 1, 1};
};

} // namespace VorplexTools::Velkor
