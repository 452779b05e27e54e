#pragma once
// Audio clips and sources (the model; sound output is a platform service that reads the sources).
// A source keeps time on the unscaled clock, so IsPlaying is right with no sound device at all.
#include "platform/reflection/Binding.h"
#include "platform/resources/DataAsset.h"
#include "platform/runtime/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {

class AudioClip : public DataAsset {
public:
    static void Bind(Engine::TypeBuilder<AudioClip>& b);
    float length = 0; // seconds
    int frequency = 44100;
    int channels = 1;
    std::vector<float> samples; // interleaved, -1..1; may be empty for a clip that only keeps time
};

class AudioSource : public Component {
public:
    static void Bind(Engine::TypeBuilder<AudioSource>& b);
    AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    // 0: not positioned; above 0 the sound is meant to come from the object's place (kept for the
    // data; the mixer plays every source unpositioned).
    float spatialBlend = 0.0f;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    // Seconds into the clip.
    float Time() const { return time_; }
    void SetTime(float t) {
        time_ = t < 0 ? 0 : t;
        ++playSerial_;
    }
    // Changes on every Play and SetTime, so the sound output can tell a restart or a jump from
    // the steady advance of the play position.
    std::uint64_t PlaySerial() const { return playSerial_; }

    void Awake() override;
    void Update() override;

private:
    // Back to the start, not playing (a stop, or the clip ran out).
    void End();

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::uint64_t playSerial_ = 0;
};

} // namespace Engine
