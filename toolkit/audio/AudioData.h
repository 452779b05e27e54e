#pragma once
// A sound as the designer describes it: one clip or a list walked in order or at random, the channel
// whose pool plays it, and its volume, pitch, loop and spatial settings.
#include "platform/audio/AudioSource.h"
#include "platform/reflection/Binding.h"
#include "platform/reflection/ValueCodec.h"
#include "platform/resources/DataAsset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VorplexTools::AudioManager {

enum class Channels { SFX = 0, Music = 1 };
void Bind(Engine::TypeBuilder<Channels>& b);

class AudioData : public Engine::DataAsset {
public:
    static void Bind(Engine::TypeBuilder<AudioData>& b);
    enum class ShuffleModes { Order = 0, Random = 1, RandomWithoutRepetitions = 2 };
    static void Bind(Engine::TypeBuilder<ShuffleModes>& b);

    bool multi = false;
    Engine::AudioClip* audioClip = nullptr;
    ShuffleModes shuffleMode = ShuffleModes::Order;
    std::vector<Engine::AudioClip*> audioClips;
    Channels channel = Channels::SFX;
    bool playOnAwake = false;
    bool loop = false;
    float volumeRatio = 1.0f;
    float volume = 1.0f;
    float pitch = 1.0f;
    float spatialBlend = 0.0f;

    // The asset's name (without its resource folders) with every space replaced by an underscore.
    std::string ID() const;

    // The pickers answer none when the clip list is empty.
    Engine::AudioClip* GetAudioClipInOrder();
    Engine::AudioClip* GetRandomAudioClip();
    // Never the same clip twice in a row (unless the list holds only one).
    Engine::AudioClip* GetRandomAudioClipWithoutRepetition();

    // The walks start over: index 0, every clip available again, no previous clip.
    void OnEnable();
    void OnLoaded() override { OnEnable(); }
    // A sound needs something to play: its clip, or with `multi` a list of clips.
    void Validate(Engine::ReadContext& ctx) override;

    std::int32_t _currentAudioClipIndex = 0;
    std::vector<Engine::AudioClip*> _availableAudioClips;
    Engine::AudioClip* _previousAudioClip = nullptr;
};

} // namespace VorplexTools::AudioManager
