/*
 * Picks clips for one sound asset, checks the asset's clip settings and binds its fields for
 * reflection. The ordered pick keeps an index, the plain random pick keeps nothing, and the pick
 * without repetition keeps a pool plus the clip held back from it. OnEnable sets up that state and
 * must run before the pick without repetition, whose pool is filled there.
 */
#include "toolkit/audio/AudioData.h"

#include "platform/base/Random.h"
#include "platform/reflection/Reflection.h"

#include <algorithm>

namespace VorplexTools::AudioManager {

std::string AudioData::ID() const {
    // The resource name may sit in folders ("AudioDemo/Music 1"); the ID is the asset's own name.
    const std::string& name = Name();
    // For "AudioDemo/Music 1" the slash is at 9, so the name starts at 10 and the ID is "Music_1".
    const std::size_t slash = name.find_last_of('/');
    std::string id = slash == std::string::npos ? name : name.substr(slash + 1);
    std::replace(id.begin(), id.end(), ' ', '_');
    return id;
}

Engine::AudioClip* AudioData::GetAudioClipInOrder() {
    if (audioClips.empty()) return nullptr;
    if (_currentAudioClipIndex < 0 || _currentAudioClipIndex >= static_cast<std::int32_t>(audioClips.size()))
        _currentAudioClipIndex = 0; // the list was edited since the last pick
    Engine::AudioClip* clip = audioClips[static_cast<std::size_t>(_currentAudioClipIndex)];
    // The index is that of the next clip and wraps at once: three clips give 0, 1, 2, 0.
    if (++_currentAudioClipIndex >= static_cast<std::int32_t>(audioClips.size())) _currentAudioClipIndex = 0;
    return clip;
}

Engine::AudioClip* AudioData::GetRandomAudioClip() {
    if (audioClips.empty()) return nullptr;
    // Relies on Range leaving out its upper bound, as size() would index past the end. The same
    // clip may come twice in a row.
    return audioClips[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(audioClips.size())))];
}

Engine::AudioClip* AudioData::GetRandomAudioClipWithoutRepetition() {
    // With a single clip there is nothing else to choose: it comes back every time.
    if (_availableAudioClips.empty() && _previousAudioClip) {
        // Reached with one clip after its first pick: the pool is empty and the clip is the one
        // held back.
        _availableAudioClips.push_back(_previousAudioClip);
        _previousAudioClip = nullptr;
    }
    if (_availableAudioClips.empty()) return nullptr;
    const auto index =
        static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_availableAudioClips.size())));
    Engine::AudioClip* picked = _availableAudioClips[index];
    // The previous clip returns only after the pick, so it couldn't be chosen this time. It goes
    // to the tail, which keeps `index` right for the erase. With A, B, C: picking B leaves A, C;
    // picking A next leaves C, B and holds back A.
    if (_previousAudioClip) _availableAudioClips.push_back(_previousAudioClip);
    _availableAudioClips.erase(_availableAudioClips.begin() + static_cast<std::ptrdiff_t>(index));
    _previousAudioClip = picked;
    return picked;
}

void AudioData::Validate(Engine::ReadContext& ctx) {
    if (!multi) {
        Engine::FieldScope scope(ctx, "audioClip");
        if (!audioClip) ctx.Error("no clip to play (give one, or set \"multi\" and list \"audioClips\")");
        return;
    }
    Engine::FieldScope scope(ctx, "audioClips");
    if (audioClips.empty()) ctx.Error("\"multi\" is set but the list is empty");
    // The loop goes on after an empty entry, so one pass reports them all, each under its own
    // index.
    for (std::size_t i = 0; i < audioClips.size(); ++i)
        if (!audioClips[i]) {
            Engine::FieldScope item(ctx, "[" + std::to_string(i) + "]");
            ctx.Error("no clip");
        }
}

void AudioData::OnEnable() {
    _currentAudioClipIndex = 0;
    // A copy: later edits to audioClips reach the pick without repetition only when this runs
    // again.
    _availableAudioClips = audioClips;
    _previousAudioClip = nullptr;
}

void Bind(Engine::TypeBuilder<Channels>& b) {
    b.Value("SFX", Channels::SFX).Value("Music", Channels::Music);
}

void AudioData::Bind(Engine::TypeBuilder<AudioData::ShuffleModes>& b) {
    b.Value("Order", AudioData::ShuffleModes::Order)
        .Value("Random", AudioData::ShuffleModes::Random)
        .Value("RandomWithoutRepetitions", AudioData::ShuffleModes::RandomWithoutRepetitions);
}

void AudioData::Bind(Engine::TypeBuilder<AudioData>& b) {
    // The picking state is left unbound, since OnEnable sets it.
    b.Field("multi", &AudioData::multi)
        .Field("audioClip", &AudioData::audioClip)
        .Field("shuffleMode", &AudioData::shuffleMode)
        .Field("audioClips", &AudioData::audioClips)
        .Field("channel", &AudioData::channel)
        .Field("playOnAwake", &AudioData::playOnAwake)
        .Field("loop", &AudioData::loop)
        .Field("volumeRatio", &AudioData::volumeRatio)
        .Field("volume", &AudioData::volume)
        .Field("pitch", &AudioData::pitch)
        .Field("spatialBlend", &AudioData::spatialBlend);
}

} // namespace VorplexTools::AudioManager
