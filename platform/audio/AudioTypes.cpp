#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void RegisterPlatformAudioTypes(Registry& r) {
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
