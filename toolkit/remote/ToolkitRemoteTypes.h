#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the remote-settings registry's types.
void RegisterToolkitRemoteTypes(Engine::Registry& registry);
} // namespace VorplexTools
