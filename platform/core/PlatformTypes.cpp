/*
 * Describes the particle and audio types to the registry, pairing a text name with each listed
 * member. The names are separate strings, so renaming a C++ member leaves its registered name as
 * it was, and a new member is not registered until it gets a line here.
 */
#include "platform/core/PlatformTypes.h"

#include "platform/core/AudioSource.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/Reflection.h"

namespace Engine {

void RegisterPlatformCoreTypes(Registry& r) {
    // Each stop action is paired with a name, so a new enumerator needs its own entry here.
    r.Enum<ParticleSystem::StopAction>("ParticleSystemStopAction")
        .Value("None", ParticleSystem::StopAction::None)
        .Value("Disable", ParticleSystem::StopAction::Disable)
        .Value("Destroy", ParticleSystem::StopAction::Destroy)
        .Value("Callback", ParticleSystem::StopAction::Callback);
    r.Component<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("maxParticles", &ParticleSystem::maxParticles);
    // The clip is registered as an asset, unlike the particle system and audio source, which are
    // components.
    r.Asset<AudioClip>("AudioClip")
        .Field("length", &AudioClip::length)
        .Field("frequency", &AudioClip::frequency)
        .Field("channels", &AudioClip::channels);
    r.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend);
}

} // namespace Engine
