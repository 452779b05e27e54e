/*
 * Registers the audio enums, data asset, channel record and components with the registry under
 * their full names, after the singleton and platform audio types, leaving each type's Bind to
 * describe it.
 */
#include "toolkit/audio/ToolkitAudioTypes.h"

#include "toolkit/audio/AudioData.h"
#include "toolkit/audio/AudioManager.h"
#include "toolkit/audio/AudioObject.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"

#include "platform/audio/AudioTypes.h"
#include "platform/reflection/Reflection.h"

namespace VorplexTools {

namespace Audio = AudioManager;

void RegisterToolkitAudioTypes(Engine::Registry& r) {
    RegisterToolkitSingletonsTypes(r);
    Engine::RegisterPlatformAudioTypes(r);
    // Channels is bound by a free function and ShuffleModes by an overload of AudioData::Bind.
    // Both enums come before the AudioObject binding, which exposes a Channels field.
    Bind(r.Enum<Audio::Channels>("Channels", "VorplexTools.AudioManager.Channels"));
    Audio::AudioData::Bind(r.Enum<Audio::AudioData::ShuffleModes>(
        "ShuffleModes", "VorplexTools.AudioManager.AudioData.ShuffleModes"));
    Audio::AudioData::Bind(r.Asset<Audio::AudioData>("AudioData", "VorplexTools.AudioManager.AudioData"));
    Audio::ChannelData::Bind(
        r.Record<Audio::ChannelData>("ChannelData", "VorplexTools.AudioManager.ChannelData"));
    Audio::AudioObject::Bind(
        r.Component<Audio::AudioObject>("AudioObject", "VorplexTools.AudioManager.AudioObject"));
    Audio::AudioManager::Bind(
        r.Component<Audio::AudioManager>("AudioManager", "VorplexTools.AudioManager.AudioManager"));
}

} // namespace VorplexTools
