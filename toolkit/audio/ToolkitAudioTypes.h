#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the audio toolkit's types (and the toolkit core's) with the reflection registry.
void RegisterToolkitAudioTypes(Engine::Registry& registry);
} // namespace VorplexTools
