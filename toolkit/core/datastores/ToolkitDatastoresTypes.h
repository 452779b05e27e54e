#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the datastores, their elements and the save-file settings.
void RegisterToolkitDatastoresTypes(Engine::Registry& registry);
} // namespace VorplexTools
