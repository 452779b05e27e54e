#pragma once
namespace Engine {
class Registry;
// Registers the UI layer's types.
void RegisterPlatformUITypes(Registry& registry);
} // namespace Engine
