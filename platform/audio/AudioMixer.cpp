/*
 * Mixes playing sources into one interleaved stereo buffer, resampling each clip to the output
 * rate. Mix looks up a voice per source through VoiceFor, MixVoice adds its samples, and voices
 * not marked in that call are dropped. A voice's cursor, counted in clip frames with a fraction,
 * carries the playing position from one call to the next.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixer::Voice& AudioMixer::VoiceFor(AudioSource& source) {
    for (Voice& v : voices_)
        if (v.source.Is(&source)) {
            // A new play serial or another clip restarts the cursor from the source's time: 0.5 s
            // at 44100 Hz is frame 22050. Otherwise the cursor runs on by itself.
            if (v.serial != source.PlaySerial() || v.clip != source.clip) {
                v.serial = source.PlaySerial();
                v.clip = source.clip;
                v.cursor = static_cast<double>(source.Time()) * (source.clip ? source.clip->frequency : 0);
            }
            return v;
        }
    Voice v;
    v.source.Reset(&source);
    v.clip = source.clip;
    v.serial = source.PlaySerial();
    v.cursor = static_cast<double>(source.Time()) * (source.clip ? source.clip->frequency : 0);
    voices_.push_back(v);
    // The reference lasts only until voices_ next grows or shrinks, so Mix finishes with it before
    // moving to the next source.
    return voices_.back();
}

void AudioMixer::Mix(const std::vector<AudioSource*>& sources, float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (Voice& v : voices_)
        v.mixed = false;
    for (AudioSource* source : sources) {
        if (!Exists(source) || !source->clip) continue;
        if (!source->IsPlaying()) {
            if (source->IsPaused()) VoiceFor(*source).mixed = true; // keeps its place
            continue;
        }
        Voice& voice = VoiceFor(*source);
        voice.mixed = true;
        MixVoice(voice, *source, out, frames);
    }
    // A voice whose source stopped, went away or was not offered this time is forgotten.
    std::erase_if(voices_, [](const Voice& v) { return !v.mixed || !v.source.Get(); });
    // Clamping waits until all voices are summed: 0.8 and 0.7 add to 1.5 and come out as 1.
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(frames) * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::MixVoice(Voice& voice, const AudioSource& source, float* out, int frames) const {
    const AudioClip& clip = *voice.clip;
    const int channels = clip.channels;
    if (channels <= 0 || clip.frequency <= 0) return;
    const std::size_t clipFrames = clip.samples.size() / static_cast<std::size_t>(channels);
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output steps by 0.5.
    // The sign of the pitch is ignored, so a negative one plays forwards.
    const double step = std::abs(source.pitch) * clip.frequency / sampleRate_;
    // std::clamp lets NaN through, and it would spread to the whole mix, so a NaN volume is
    // treated as mute.
    const float gain =
        source.mute || std::isnan(source.volume) ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
    if (clipFrames == 0 || step <= 0) return;
    const double end = static_cast<double>(clipFrames);
    if (gain == 0.0f) { // muted: keep the place without reading samples
        voice.cursor += step * frames;
        if (voice.cursor >= end) voice.cursor = source.loop ? std::fmod(voice.cursor, end) : end;
        return;
    }

    auto sample = [&](std::size_t frame, int channel) {
        return clip.samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    };
    double cursor = voice.cursor;
    for (int i = 0; i < frames; ++i) {
        // Checked before reading, so frame `a` lies inside the clip. fmod also handles a step
        // longer than the clip.
        if (cursor >= end) {
            if (!source.loop) {
                cursor = end;
                break;
            }
            cursor = std::fmod(cursor, end);
        }
        const auto a = static_cast<std::size_t>(cursor);
        const double t = cursor - static_cast<double>(a);
        std::size_t b = a + 1;
        // The last frame blends into the first when looping, and otherwise into itself, so nothing
        // is read past the end.
        if (b >= clipFrames) b = source.loop ? 0 : a;
        // A mono clip feeds both sides; of more than two channels only the first two are heard.
        const int right = channels > 1 ? 1 : 0;
        const float l = static_cast<float>(sample(a, 0) + (sample(b, 0) - sample(a, 0)) * t);
        const float r = static_cast<float>(sample(a, right) + (sample(b, right) - sample(a, right)) * t);
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
        cursor += step;
    }
    voice.cursor = cursor;
}

} // namespace Engine
