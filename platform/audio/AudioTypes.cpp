/*
 * Passes the registry's builders for the clip asset and the source component to their Bind
 * functions.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void RegisterPlatformAudioTypes(Registry& r) {
    AudioClip::Bind(r.Asset<AudioClip>("AudioClip"));
    AudioSource::Bind(r.Component<AudioSource>("AudioSource"));
}

} // namespace Engine
