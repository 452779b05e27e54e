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
    r.Enum<Audio::Channels>("Channels", "VorplexTools.AudioManager.Channels")
        .Value("SFX", Audio::Channels::SFX)
        .Value("Music", Audio::Channels::Music);
    r.Enum<Audio::AudioData::ShuffleModes>("ShuffleModes", "VorplexTools.AudioManager.AudioData.ShuffleModes")
        .Value("Order", Audio::AudioData::ShuffleModes::Order)
        .Value("Random", Audio::AudioData::ShuffleModes::Random)
        .Value("RandomWithoutRepetitions", Audio::AudioData::ShuffleModes::RandomWithoutRepetitions);
    r.Asset<Audio::AudioData>("AudioData", "VorplexTools.AudioManager.AudioData")
        .Field("multi", &Audio::AudioData::multi)
        .Field("audioClip", &Audio::AudioData::audioClip)
        .Field("shuffleMode", &Audio::AudioData::shuffleMode)
        .Field("audioClips", &Audio::AudioData::audioClips)
        .Field("channel", &Audio::AudioData::channel)
        .Field("playOnAwake", &Audio::AudioData::playOnAwake)
        .Field("loop", &Audio::AudioData::loop)
        .Field("volumeRatio", &Audio::AudioData::volumeRatio)
        .Field("volume", &Audio::AudioData::volume)
        .Field("pitch", &Audio::AudioData::pitch)
        .Field("spatialBlend", &Audio::AudioData::spatialBlend);
    r.Record<Audio::ChannelData>("ChannelData", "VorplexTools.AudioManager.ChannelData")
        .Field("name", &Audio::ChannelData::name)
        .Field("maxAudioSources", &Audio::ChannelData::maxAudioSources)
        .Field("canOverride", &Audio::ChannelData::canOverride)
        .Field("audioDataList", &Audio::ChannelData::audioDataList);
    r.Component<Audio::AudioObject>("AudioObject", "VorplexTools.AudioManager.AudioObject")
        .Field("currentAudioData", &Audio::AudioObject::currentAudioData)
        .Field("canOverride", &Audio::AudioObject::canOverride)
        .Field("channel", &Audio::AudioObject::channel);
    r.Component<Audio::AudioManager>("AudioManager", "VorplexTools.AudioManager.AudioManager")
        .Base<Singleton<Audio::AudioManager>>()
        .Field("globalVolume", &Audio::AudioManager::globalVolume)
        .Field("channelsData", &Audio::AudioManager::channelsData)
        .Method("StopAll", &Audio::AudioManager::StopAll)
        .Method("ChangeVolume", &Audio::AudioManager::ChangeVolume, {"volume"})
        .Method("MuteAllChannels", &Audio::AudioManager::MuteAllChannels, {"mute"});
}

} // namespace VorplexTools
