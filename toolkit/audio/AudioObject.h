#pragma once
// A scene object that plays AudioData through its own audio source: one of the manager's pooled
// objects, or a free one placed in the scene for positioned sounds.
#include "toolkit/audio/AudioData.h"

#include "platform/audio/AudioSource.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

namespace VorplexTools::AudioManager {

// Volume or pitch arguments equal to this take the data asset's own value.
inline constexpr float kUseAudioDataValue = 999.0f;

class AudioObject : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<AudioObject>& b);
    AudioData* currentAudioData = nullptr;
    bool canOverride = false;
    Channels channel = Channels::SFX;

    // Stores the channel and lists this object with the manager (which volume and mute reach).
    void Setup(Channels newChannel);
    void SetOverride(bool value) { canOverride = value; }

    void Play(AudioData* data, float volume, float pitch);
    void Play(float volume, float pitch);
    void Pause();
    void Resume();
    void Stop();
    void ChangeVolume(float globalVolume);
    void Mute(bool mute);

    Engine::AudioSource* Source() const { return _audioSource.Get(); }
    float BaseVolume() const { return _baseVolume; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Weak<Engine::AudioSource> _audioSource;
    float _baseVolume = 0.0f; // the volume before the ratio and the global volume
};

} // namespace VorplexTools::AudioManager
