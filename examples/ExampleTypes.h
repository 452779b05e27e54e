#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the demonstration screens of the sound toolkit, the camera manager and the touch manager
// (and the toolkit modules they show).
void RegisterExampleTypes(Engine::Registry& registry);
} // namespace VorplexTools
