#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the singleton kinds and their policy enumerations.
void RegisterToolkitSingletonsTypes(Engine::Registry& registry);
} // namespace VorplexTools
