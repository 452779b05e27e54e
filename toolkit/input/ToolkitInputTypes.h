#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the input toolkit's types with the reflection registry.
void RegisterToolkitInputTypes(Engine::Registry& registry);
} // namespace VorplexTools
