#pragma once
// The toolkit's sound service. Sounds (AudioData) are grouped into channels; each channel plays
// through a pool of audio objects built when the manager starts and used in turn. A sound is
// addressed by its data asset, by its ID text, or by a value of any enumeration whose member names
// equal the IDs.
#include "toolkit/audio/AudioData.h"
#include "toolkit/audio/AudioObject.h"
#include "toolkit/core/singletons/Singleton.h"

#include "platform/reflection/Reflection.h"

#include <cstdint>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

namespace VorplexTools::AudioManager {

// A channel as the scene describes it. Its first data asset fixes the channel's kind.
struct ChannelData {
    static void Bind(Engine::TypeBuilder<ChannelData>& b);
    std::string name;
    std::int32_t maxAudioSources = 0;
    bool canOverride = false;
    std::vector<AudioData*> audioDataList;
};

// A built channel: its kind and its pool, head first (the object played longest ago).
struct Channel {
    Channels channel = Channels::SFX;
    std::deque<Engine::Weak<AudioObject>> audioObjects;
};

class AudioManager : public Singleton<AudioManager> {
public:
    static void Bind(Engine::TypeBuilder<AudioManager>& b);
    static constexpr std::int32_t kMaxAudioSources = 999;

    float globalVolume = 0.0f;
    std::vector<ChannelData> channelsData;

    template <typename E>
    requires std::is_enum_v<E>
    void Play(E value, float volume = kUseAudioDataValue, float pitch = kUseAudioDataValue) {
        if (AudioData* data = FindByEnum(value, "(Play)")) Play(data, volume, pitch);
    }
    void Play(const std::string& id, float volume = kUseAudioDataValue, float pitch = kUseAudioDataValue);
    void Play(AudioData* data, float volume = kUseAudioDataValue, float pitch = kUseAudioDataValue);

    template <typename E>
    requires std::is_enum_v<E>
    void PlaySpatialized(E value, AudioObject* target, float volume = kUseAudioDataValue,
                         float pitch = kUseAudioDataValue) {
        if (AudioData* data = FindByEnum(value, "(Play Spatialized)"))
            PlaySpatialized(data, target, volume, pitch);
    }
    void PlaySpatialized(const std::string& id, AudioObject* target, float volume = kUseAudioDataValue,
                         float pitch = kUseAudioDataValue);
    void PlaySpatialized(AudioData* data, AudioObject* target, float volume = kUseAudioDataValue,
                         float pitch = kUseAudioDataValue);

    template <typename E>
    requires std::is_enum_v<E>
    void Pause(E value) {
        if (AudioData* data = FindByEnum(value, "(Pause)")) Pause(data);
    }
    void Pause(const std::string& id);
    void Pause(AudioData* data);

    template <typename E>
    requires std::is_enum_v<E>
    void Resume(E value) {
        if (AudioData* data = FindByEnum(value, "(Resume)")) Resume(data);
    }
    void Resume(const std::string& id);
    void Resume(AudioData* data);

    template <typename E>
    requires std::is_enum_v<E>
    void Stops(E value) {
        if (AudioData* data = FindByEnum(value, "(Stop)")) Stop(data);
    }
    void Stop(const std::string& id);
    void Stop(AudioData* data);

    void StopAll();
    // Keeps the global volume within 0..1 and applies it to every sound playing now.
    void ChangeVolume(float volume);
    void Mute(Channels channel, bool mute);
    void MuteAllChannels(bool mute);
    void AddAudioObject(AudioObject* obj);
    // Builds the pools from channelsData.
    void Setup();

    // The first data asset, channel by channel in list order, whose ID is `id` (exact).
    AudioData* FindAudioData(const std::string& id) const;
    const std::vector<Channel>& BuiltChannels() const { return _channels; }
    const std::vector<AudioData*>& AllAudioData() const { return _allAudioData; }
    const std::vector<Engine::Weak<AudioObject>>& AllAudioObjects() const { return _allAudioObjects; }

protected:
    void Awake() override;

private:
    template <typename E> AudioData* FindByEnum(E value, const char* operation) const {
        const auto number = static_cast<std::int64_t>(value);
        std::string name;
        if (const Engine::TypeInfo* type = Engine::Registry::Get().Find(typeid(E)))
            name = type->EnumName(number);
        if (name.empty()) name = std::to_string(number);
        return FindOrWarn(name, operation, " AudioData was not found or is not an audio enum value.");
    }
    AudioData* FindOrWarn(const std::string& id, const char* operation, const char* warning) const;
    // The first pooled object, channel by channel, whose current data is `data`.
    AudioObject* FindPlaying(const AudioData& data) const;

    std::vector<Channel> _channels;
    std::vector<AudioData*> _allAudioData;
    std::vector<Engine::Weak<AudioObject>> _allAudioObjects;
};

} // namespace VorplexTools::AudioManager
