#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the build settings and the scripting-symbol registry (after the singleton kinds).
void RegisterToolkitBuildTypes(Engine::Registry& registry);
} // namespace VorplexTools
