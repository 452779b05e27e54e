#pragma once
namespace Engine {
class Registry;
// Registers the engine layer's own component types (particle systems, audio sources...).
void RegisterPlatformCoreTypes(Registry& registry);
} // namespace Engine
