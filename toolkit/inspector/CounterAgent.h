#pragma once
// A number with minus and plus buttons that move it by a step.
#include "toolkit/inspector/Agent.h"

namespace VorplexTools::Velkor {

class CounterAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::Counter; }

    std::string backwardText, forwardText, currentText;
    float step = 0;

    using Agent::Load;
    // Labels "-" and "+" followed by the step.
    void Load(float step);
    // Moves the value by -step (direction -1) or +step (1); an int value moves by the step rounded
    // to the nearest int, other values stay.
    void Press(int direction);

protected:
    void OnTick(float dt) override;
};

} // namespace VorplexTools::Velkor
