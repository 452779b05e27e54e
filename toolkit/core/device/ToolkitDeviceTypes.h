#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the version tracker and the screen-ratio watcher (after the singleton kinds).
void RegisterToolkitDeviceTypes(Engine::Registry& registry);
} // namespace VorplexTools
