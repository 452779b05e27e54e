#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the toolkit core's types with the reflection registry.
void RegisterToolkitCoreTypes(Engine::Registry& registry);
} // namespace VorplexTools
