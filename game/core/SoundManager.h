#pragma once
// Plays sounds by id on small pools of audio sources, under the sound switch.
#include "game/core/CoreTypes.h"
#include "game/core/SingletonMB.h"

#include "platform/audio/AudioSource.h"
#include "platform/reflection/Binding.h"

#include <map>
#include <string>
#include <vector>

struct SoundAsset {
    static void Bind(Engine::TypeBuilder<SoundAsset>& b);
    SoundId id{};
    Engine::AudioClip* clip = nullptr;
    float volume = 1.0f;
    std::int32_t maxSources = 1;
    bool loop = false;
};

class SoundManager : public SingletonMB<SoundManager> {
public:
    static void Bind(Engine::TypeBuilder<SoundManager>& b);
    std::vector<SoundAsset> m_soundList;
    std::map<SoundId, Engine::Weak<Engine::SceneObject>> m_audioSources;
    bool m_active = true;

    void PlaySound(SoundId id);
    void PlaySound(SoundId id, float volume);
    // Stops every playing source of the sound, whatever the switch says.
    void StopSound(SoundId id);
    // The switch; the audio toolkit's channels, where the scene has its audio manager, are muted
    // with it.
    void SetSoundActive(bool active);

    // The id's member name, or its number when the enumeration has none for it.
    static std::string SoundName(SoundId id);

    // The scene's sound manager plays or stops `id`; a scene without one (a station's test bench)
    // stays silent.
    static void Play(SoundId id);
    static void Stop(SoundId id);

protected:
    // Builds one pool object per sound, as a child of the manager, and takes the stored switch.
    void Start() override;
};
