#pragma once
// An enumeration's editor: a drop-down of its members' names.
#include "toolkit/inspector/Agent.h"

#include <cstdint>
#include <vector>

namespace VorplexTools::Velkor {

class DropAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::Drop; }

    std::vector<std::string> dropdown; // the options
    int selected = 0;
    float content = 0; // the option list's height: 100 a member
    const Engine::TypeInfo* type = nullptr;
    std::vector<std::int64_t> values;

    // Lists the field's enumeration; the selection shows the current value.
    void Load() override;
    // As Load for an enumeration of `enumType`, holding `v` (an argument of a method).
    void LoadHolding(const Engine::TypeInfo& enumType, const FieldValue& v);
    // Option i was chosen: edits the value to that member.
    void Choose(int i);

protected:
    void OnTick(float dt) override;

private:
    void List(const Engine::TypeInfo& enumType, const FieldValue& v);
    void Select(std::int64_t member);
};

} // namespace VorplexTools::Velkor
