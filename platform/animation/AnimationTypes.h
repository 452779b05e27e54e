#pragma once
namespace Engine {
class Registry;
// Registers the animation module's types (after the engine core's).
void RegisterPlatformAnimationTypes(Registry& registry);
} // namespace Engine
