#pragma once
// A 2D or 3D vector's editor: one number input per component.
#include "toolkit/inspector/InputFieldAgent.h"

#include <array>

namespace VorplexTools::Velkor {

class VectorAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::Vector; }

    std::array<InputFieldAgent, 3> inputs;
    float x = 0, y = 0, z = 0;
    int count = 2;

    void Load() override;
    // As Load, holding `v` (an argument of a method).
    void LoadHolding(const FieldValue& v);
    // Reads the shown inputs and edits the value to the vector of `count` components.
    void Compile();

protected:
    void OnTick(float dt) override;
};

} // namespace VorplexTools::Velkor
