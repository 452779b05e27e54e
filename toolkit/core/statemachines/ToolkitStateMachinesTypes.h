#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the state machines' tick relay (after the singleton kinds).
void RegisterToolkitStateMachinesTypes(Engine::Registry& registry);
} // namespace VorplexTools
