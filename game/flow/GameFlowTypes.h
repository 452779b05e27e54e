#pragma once
namespace Engine {
class Registry;
}
// Registers the game flow's types (game manager, views, location root) and everything below them.
void RegisterGameFlowTypes(Engine::Registry& registry);
