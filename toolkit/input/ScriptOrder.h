#pragma once
// An attribute carrying a component type's execution order, for tools that list the types.
namespace VorplexTools::TouchInput {

struct ScriptOrder {
    int order = 0;
    explicit ScriptOrder(int o) : order(o) {}
};

} // namespace VorplexTools::TouchInput
