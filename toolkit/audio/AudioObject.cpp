/*
 * Turns a sound asset into settings on one audio source and starts it; pausing, resuming,
 * stopping, muting and volume changes act on that same source. Awake finds or adds the source, and
 * Start lists an object that already has data with the manager. Both Play overloads meet in the
 * one taking only volume and pitch, which reads currentAudioData, picks a clip and writes the
 * source. The volume before scaling is kept aside, so a later global change can be worked out from
 * it afresh.
 */
#include "toolkit/audio/AudioObject.h"

#include "toolkit/audio/AudioManager.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

namespace VorplexTools::AudioManager {

namespace {
float GlobalVolume() {
    AudioManager* manager = AudioManager::Instance();
    // With no manager the factor is 1, so sounds keep their own level instead of falling silent.
    return manager ? manager->globalVolume : 1.0f;
}
} // namespace

void AudioObject::Awake() {
    Engine::AudioSource* source = Owner().GetComponent<Engine::AudioSource>();
    if (!source) source = Owner().AddComponent<Engine::AudioSource>();
    _audioSource.Reset(source);
}

void AudioObject::Start() {
    if (currentAudioData) Setup(currentAudioData->channel);
}

void AudioObject::Setup(Channels newChannel) {
    channel = newChannel;
    if (AudioManager* manager = AudioManager::Instance()) manager->AddAudioObject(this);
}

void AudioObject::Play(AudioData* data, float volume, float pitch) {
    // Only an object without data joins the manager here, and only for a sound with some spatial
    // blend; one that already has data is listed by Start. The test has to come before the next
    // line, which fills currentAudioData.
    if (!currentAudioData && data && data->spatialBlend != 0.0f) Setup(data->channel);
    // A null asset is stored too; the overload below then logs an error and returns without
    // touching the source.
    currentAudioData = data;
    Play(volume, pitch);
}

void AudioObject::Play(float volume, float pitch) {
    AudioData* data = currentAudioData;
    if (!data) {
        Engine::Debug::LogError("there is no AudioData attached to \"" + Owner().Name() +
                                    "\" AudioObject. Can't play audio.",
                                this);
        return;
    }
    Engine::AudioSource* source = _audioSource.Get();
    if (!source) {
        Engine::Debug::LogError(
            "\"" + Owner().Name() + "\" AudioObject has no audio source. Can't play audio.", this);
        return;
    }
    // Only the single clip field is compared, also for data that picks from a list.
    if (!canOverride && source->clip == data->audioClip && source->IsPlaying()) return;

    Engine::AudioClip* clip = data->audioClip;
    if (data->multi) {
        switch (data->shuffleMode) {
        case AudioData::ShuffleModes::Order:
            clip = data->GetAudioClipInOrder();
            break;
        case AudioData::ShuffleModes::Random:
            clip = data->GetRandomAudioClip();
            break;
        case AudioData::ShuffleModes::RandomWithoutRepetitions:
            clip = data->GetRandomAudioClipWithoutRepetition();
            break;
        }
    }
    if (!clip) {
        // Whatever this object played before ends: it was asked to play something else.
        Engine::Debug::LogWarning("(Play) " + data->ID() + " AudioData has no audio clip to play.", data);
        source->Stop();
        source->clip = nullptr;
        return;
    }
    source->clip = clip;

    // The source gets base volume times ratio times global: 0.5 with ratio 0.8 and global 0.5
    // gives 0.2. _baseVolume keeps the 0.5, so a later ChangeVolume(1) gives 0.4 rather than
    // scaling the 0.2 again.
    const float global = GlobalVolume();
    if (volume == kUseAudioDataValue) {
        source->volume = data->volume * data->volumeRatio * global;
        _baseVolume = data->volume;
    } else {
        source->volume = volume * data->volumeRatio * global;
        _baseVolume = volume;
    }
    source->pitch = pitch == kUseAudioDataValue ? data->pitch : pitch;
    source->playOnAwake = data->playOnAwake;
    source->loop = data->loop;
    source->spatialBlend = data->spatialBlend;
    source->Play();
}

void AudioObject::Pause() {
    if (auto* source = _audioSource.Get()) source->Pause();
}

void AudioObject::Resume() {
    Engine::AudioSource* source = _audioSource.Get();
    if (!source || source->IsPlaying()) return;
    // A paused sound goes on from where it stopped; a finished or stopped one starts again.
    if (source->IsPaused())
        source->UnPause();
    else
        source->Play();
}

void AudioObject::Stop() {
    Engine::AudioSource* source = _audioSource.Get();
    if (source && (source->IsPlaying() || source->IsPaused())) source->Stop();
}

void AudioObject::ChangeVolume(float globalVolume) {
    Engine::AudioSource* source = _audioSource.Get();
    if (!source || !source->IsPlaying() || !currentAudioData) return;
    source->volume = _baseVolume * currentAudioData->volumeRatio * globalVolume;
}

void AudioObject::Mute(bool mute) {
    if (auto* source = _audioSource.Get()) source->mute = mute;
}

void AudioObject::Bind(Engine::TypeBuilder<AudioObject>& b) {
    b.Field("currentAudioData", &AudioObject::currentAudioData)
        .Field("canOverride", &AudioObject::canOverride)
        .Field("channel", &AudioObject::channel);
}

} // namespace VorplexTools::AudioManager
