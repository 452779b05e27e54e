#pragma once
// Mixes the playing audio sources into interleaved stereo floats. Each source gets a voice that
// reads its clip from the source's play position on, at the source's pitch (resampled to the
// output rate), volume and mute, looping or ending as the source does. The source keeps its own
// time; the voice follows it and starts over whenever the source restarts or jumps.
#include "platform/audio/AudioSource.h"
#include "platform/base/Object.h"

#include <cstdint>
#include <vector>

namespace Engine {

class AudioMixer {
public:
    explicit AudioMixer(int sampleRate = 48000) : sampleRate_(sampleRate) {}

    int SampleRate() const { return sampleRate_; }

    // Replaces `out` (frames * 2 floats, left then right) with the mix of `sources` over the next
    // `frames` output frames, clamped to -1..1. Sources that are not playing add nothing; a paused
    // one keeps its place.
    void Mix(const std::vector<AudioSource*>& sources, float* out, int frames);

    // Voices kept from one mix to the next (playing or paused sources).
    std::size_t VoiceCount() const { return voices_.size(); }

private:
    struct Voice {
        Weak<AudioSource> source;
        const AudioClip* clip = nullptr;
        std::uint64_t serial = 0;
        double cursor = 0; // in clip frames
        bool mixed = false;
    };
    Voice& VoiceFor(AudioSource& source);
    void MixVoice(Voice& voice, const AudioSource& source, float* out, int frames) const;

    int sampleRate_;
    std::vector<Voice> voices_;
};

} // namespace Engine
