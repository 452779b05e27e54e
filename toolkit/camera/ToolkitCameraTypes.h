#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the camera manager, the managed cameras, transitions and shakes.
void RegisterToolkitCameraTypes(Engine::Registry& registry);
} // namespace VorplexTools
