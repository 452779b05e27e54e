#pragma once
namespace Engine {
class Registry;
// Registers the physics module's components, records and data assets.
void RegisterPlatformPhysicsTypes(Registry& registry);
} // namespace Engine
