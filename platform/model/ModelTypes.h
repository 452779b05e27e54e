#pragma once
namespace Engine {
class Registry;
// Registers the model renderer, its clip rules and the model node mesh (with the render and animation types).
void RegisterPlatformModelTypes(Registry& registry);
} // namespace Engine
