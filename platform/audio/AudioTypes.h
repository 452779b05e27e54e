#pragma once
namespace Engine {
class Registry;
// Registers the audio module's types: clips and audio sources.
void RegisterPlatformAudioTypes(Registry& registry);
} // namespace Engine
