/*
 * Advances a source's play position by frame time, whether or not anything is heard. Play and Stop
 * report to the world's AudioRecord if there is one, while a clip that runs out in Update goes
 * straight to End and so leaves no stop entry.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioRecord.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/World.h"

#include <cmath>

namespace Engine {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    ++playSerial_;
    if (AudioRecord* record = GetWorld().GetSystem<AudioRecord>()) record->Played(*this);
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    // A paused source still has playing_ set, so stopping it is recorded as well.
    if (playing_)
        if (AudioRecord* record = GetWorld().GetSystem<AudioRecord>()) record->Stopped(*this);
    End();
}

void AudioSource::End() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Update() {
    if (!playing_ || paused_ || !clip) return;
    time_ += GetWorld().GetClock().UnscaledDeltaTime() * std::abs(pitch);
    if (time_ < clip->length) return;
    // The overshoot is kept: a 2 s loop reaching 2.5 s goes on from 0.5 s. A zero length would
    // make fmod return NaN, so that clip ends.
    if (loop && clip->length > 0)
        time_ = std::fmod(time_, clip->length);
    else
        End();
}

void AudioClip::Bind(Engine::TypeBuilder<AudioClip>& b) {
    b.Field("length", &AudioClip::length)
        .Field("frequency", &AudioClip::frequency)
        .Field("channels", &AudioClip::channels);
}

void AudioSource::Bind(Engine::TypeBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend);
}

} // namespace Engine
