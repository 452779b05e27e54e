#pragma once
namespace Engine {
class Registry;
// Registers the particle module's types.
void RegisterPlatformParticleTypes(Registry& registry);
} // namespace Engine
