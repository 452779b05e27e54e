#pragma once
namespace Engine {
class Registry;
// Registers the tween module's types (eases and loop kinds, for scene data).
void RegisterPlatformTweenTypes(Registry& registry);
} // namespace Engine
