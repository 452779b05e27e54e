#pragma once
namespace Engine {
class Registry;
// Registers the model renderer and its clip rules (with the render and animation types).
void RegisterPlatformModelTypes(Registry& registry);
} // namespace Engine
