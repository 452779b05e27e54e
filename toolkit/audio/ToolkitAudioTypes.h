#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the audio toolkit's types with the reflection registry.
void RegisterToolkitAudioTypes(Engine::Registry& registry);
} // namespace VorplexTools
