#pragma once
namespace Engine {
class Registry;
// Registers the UI layer's types (after the engine core's).
void RegisterPlatformUITypes(Registry& registry);
} // namespace Engine
