#pragma once
// A bool's editor: the animated switch.
#include "toolkit/inspector/Agent.h"
#include "toolkit/inspector/NiceToggle.h"

namespace VorplexTools::Velkor {

class ToggleAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::Toggle; }

    Engine::Color back{0, 0, 0, 0};
    NiceToggle niceToggle;

    // Shows the current value (false without a target) at once; pressing edits the value.
    void Load() override;
    // As Load, showing `shown` (an argument of a method).
    void LoadShowing(bool shown);

protected:
    void OnTick(float dt) override { niceToggle.Tick(dt); }
};

} // namespace VorplexTools::Velkor
