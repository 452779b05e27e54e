#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the level types (level data, levels, sequences, the level manager) and those they build on.
void RegisterToolkitLevelsTypes(Engine::Registry& registry);
} // namespace VorplexTools
