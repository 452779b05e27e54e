#pragma once
// A marked method's editor: one sub-editor per parameter, holding the argument list, and an execute
// button that calls the method on the component with it.
#include "toolkit/inspector/Agent.h"
#include "toolkit/inspector/Command.h"

#include <memory>
#include <vector>

namespace Engine {
struct MethodInfo;
struct ParameterInfo;
} // namespace Engine

namespace VorplexTools::Velkor {

class MethodAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::Method; }

    const Engine::MethodInfo* method = nullptr;
    std::vector<FieldValue> parametorObjects;    // the arguments
    std::vector<std::unique_ptr<Agent>> editors; // one per parameter; none for a type without one
    std::string description;

    using Agent::Load;
    void Load(const Engine::MethodInfo& info, Engine::Component& component, const Command& marker);
    // Calls the method with the arguments; a call that fails is written to the debug log.
    bool Execute();

    // A parameter's starting argument: its declared default, else false, 0, 0.0, "string", a zero
    // vector or the first member of its enumeration.
    static FieldValue StartingArgument(const Engine::ParameterInfo& parameter);

protected:
    void OnTick(float dt) override;

private:
    std::unique_ptr<Agent> EditorFor(const FieldValue& argument, std::size_t index);
    void RefreshLabel();
};

} // namespace VorplexTools::Velkor
