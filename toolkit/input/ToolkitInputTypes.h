#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the input toolkit's types (and the toolkit core's) with the reflection registry.
void RegisterToolkitInputTypes(Engine::Registry& registry);
} // namespace VorplexTools
