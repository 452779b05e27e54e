#pragma once
namespace Engine {
class Registry;
// Registers the rendering camera, the virtual cameras and the brain.
void RegisterPlatformCameraTypes(Registry& registry);
} // namespace Engine
