#include "toolkit/audio/ToolkitAudioTypes.h"

#include "toolkit/audio/AudioData.h"
#include "toolkit/audio/AudioManager.h"
#include "toolkit/audio/AudioObject.h"
#include "toolkit/audio/ExampleUIManager.h"
#include "toolkit/core/ToolkitCoreTypes.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITypes.h"

namespace VorplexTools {

namespace Audio = AudioManager;

void RegisterToolkitAudioTypes(Engine::Registry& r) {
    RegisterToolkitCoreTypes(r);
    Engine::RegisterPlatformUITypes(r);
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

    // The demonstration screen.
    r.Enum<Audio::SFX>("SFX", "VorplexTools.AudioManager.SFX")
        .Value("Laser", Audio::SFX::Laser)
        .Value("PowerUp", Audio::SFX::PowerUp);
    r.Enum<Audio::Music>("Music", "VorplexTools.AudioManager.Music")
        .Value("Music_1", Audio::Music::Music_1)
        .Value("Music_2", Audio::Music::Music_2);
    using Screen = Audio::ExampleUIManager;
    r.Record<Screen::ButtonBinding>("ExampleUIManager.ButtonBinding",
                                    "VorplexTools.AudioManager.ExampleUIManager.ButtonBinding")
        .Field("button", &Screen::ButtonBinding::button)
        .Field("handler", &Screen::ButtonBinding::handler);
    r.Component<Screen>("ExampleUIManager", "VorplexTools.AudioManager.ExampleUIManager")
        .Field("spatializedAudioObject", &Screen::spatializedAudioObject)
        .Field("volumeSlider", &Screen::volumeSlider)
        .Field("buttons", &Screen::buttons)
        .Field("statusText", &Screen::statusText)
        .Method("OnVolumeSliderChange", &Screen::OnVolumeSliderChange)
        .Method("OnBtnMuteMusic", &Screen::OnBtnMuteMusic)
        .Method("OnBtnMuteSFX", &Screen::OnBtnMuteSFX)
        .Method("OnBtnMusic1", &Screen::OnBtnMusic1)
        .Method("OnBtnMusic2", &Screen::OnBtnMusic2)
        .Method("OnBtnPauseMusic1", &Screen::OnBtnPauseMusic1)
        .Method("OnBtnPauseMusic2", &Screen::OnBtnPauseMusic2)
        .Method("OnBtnResumeMusic1", &Screen::OnBtnResumeMusic1)
        .Method("OnBtnResumeMusic2", &Screen::OnBtnResumeMusic2)
        .Method("OnBtnPowerup", &Screen::OnBtnPowerup)
        .Method("OnBtnLaser", &Screen::OnBtnLaser);
}

} // namespace VorplexTools
