#pragma once
namespace Engine {
class Registry;
// Registers the scene module's types (and the engine core's, which it builds on).
void RegisterPlatformSceneTypes(Registry& registry);
} // namespace Engine
