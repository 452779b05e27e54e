#pragma once
namespace Engine {
class Registry;
// Registers the animation module's types.
void RegisterPlatformAnimationTypes(Registry& registry);
} // namespace Engine
