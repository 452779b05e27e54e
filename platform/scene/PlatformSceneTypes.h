#pragma once
namespace Engine {
class Registry;
// Registers the scene module's types.
void RegisterPlatformSceneTypes(Registry& registry);
} // namespace Engine
