#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the inspector's types with the reflection registry.
void RegisterToolkitInspectorTypes(Engine::Registry& registry);
} // namespace VorplexTools
