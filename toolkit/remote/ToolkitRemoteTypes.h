#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the remote-settings registry's types (after the toolkit core's).
void RegisterToolkitRemoteTypes(Engine::Registry& registry);
} // namespace VorplexTools
