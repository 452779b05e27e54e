#pragma once
namespace Engine {
class Registry;
// Registers the haptic kinds, for scene data.
void RegisterPlatformHapticsTypes(Registry& registry);
} // namespace Engine
