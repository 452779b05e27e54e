#pragma once
namespace Engine {
class Registry;
}
// The player's types: the stacks, the movement and the collectible resources.
void RegisterGamePlayerTypes(Engine::Registry& registry);
