#pragma once
namespace Engine {
class Registry;
}
// Registers the game core's types with the reflection registry.
void RegisterGameCoreTypes(Engine::Registry& registry);
