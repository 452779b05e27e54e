/*
 * Builds a pool of AudioObjects for each channel record and plays sounds on them in rotation.
 * Awake runs Setup, which fills a flat list of sounds for lookup by ID, the pools that Play draws
 * from, and a flat list of all objects. Pause, Resume and Stop search the pools for the object
 * holding a sound, while StopAll, volume and mute walk the flat list. Objects are held through
 * weak handles, so each use checks that the object still exists.
 */
#include "toolkit/audio/AudioManager.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <cmath>

namespace VorplexTools::AudioManager {

namespace {
void Warn(const std::string& message, const Engine::Object* context = nullptr) {
    Engine::Debug::LogWarning(message, context);
}
} // namespace

void AudioManager::Awake() {
    Setup();
}

// Only appends to the three lists and creates scene objects, so it must run once; a second run
// would double them all.
void AudioManager::Setup() {
    for (const ChannelData& record : channelsData)
        for (AudioData* data : record.audioDataList)
            if (data) _allAudioData.push_back(data);

    Engine::World& world = GetWorld();
    for (const ChannelData& record : channelsData) {
        // The first non-null entry decides the channel's kind. An entry with another kind in the
        // same list is still found by ID, but Play sends it to the pool of its own kind.
        const auto first = std::find_if(record.audioDataList.begin(), record.audioDataList.end(),
                                        [](const AudioData* d) { return d != nullptr; });
        if (first == record.audioDataList.end()) {
            // Nothing says which kind of channel this is, and nothing could be played on it.
            Engine::Debug::LogError(
                "(Setup) \"" + record.name + "\" channel lists no AudioData; no pool was built.", this);
            continue;
        }
        Channel built;
        built.channel = (*first)->channel;
        Engine::SceneObject* channelObject = world.CreateObject(record.name, &Owner());
        // A count of zero or less still gives one object, so a built pool starts with something to
        // play on.
        const std::int32_t count = std::clamp(record.maxAudioSources, 1, kMaxAudioSources);
        for (std::int32_t k = 1; k <= count; ++k) {
            Engine::SceneObject* host =
                world.CreateObject(record.name + "_" + std::to_string(k), channelObject);
            auto* object = host->AddComponent<AudioObject>();
            object->SetOverride(record.canOverride);
            // Mute compares this field, so it must match the pool's kind.
            object->channel = built.channel;
            built.audioObjects.emplace_back(object);
        }
        // Must come before the move below, which empties `built`.
        for (const auto& object : built.audioObjects)
            _allAudioObjects.push_back(object);
        _channels.push_back(std::move(built));
    }
}

AudioData* AudioManager::FindAudioData(const std::string& id) const {
    // Compares against ID(), so the asset "Music 1" is found as "Music_1". When two sounds share
    // an ID, the first in channel order wins.
    for (AudioData* data : _allAudioData)
        if (data->ID() == id) return data;
    return nullptr;
}

// Joins the parts around the id, as in "(Stop) Click AudioData ID was not found.". The null result
// lets each caller by ID simply do nothing more.
AudioData* AudioManager::FindOrWarn(const std::string& id, const char* operation, const char* warning) const {
    if (AudioData* data = FindAudioData(id)) return data;
    Warn(std::string(operation) + " " + id + warning);
    return nullptr;
}

// --- play

void AudioManager::Play(const std::string& id, float volume, float pitch) {
    if (AudioData* data = FindOrWarn(id, "(Play)", " AudioData ID was not found.")) Play(data, volume, pitch);
}

void AudioManager::Play(AudioData* data, float volume, float pitch) {
    if (!data) return;
    // If two records have the same kind, the first one's pool serves every Play.
    auto channel = std::find_if(_channels.begin(), _channels.end(),
                                [&](const Channel& c) { return c.channel == data->channel; });
    AudioObject* object = nullptr;
    if (channel != _channels.end()) {
        auto& pool = channel->audioObjects;
        // The object played longest ago goes back to the tail and plays, sounding or not.
        while (!pool.empty() && !object) {
            // Playing on A, B, C takes A and leaves B, C, A. A handle whose object is gone is
            // dropped for good, so the pool shrinks and the loop ends even when none is left.
            Engine::Weak<AudioObject> head = pool.front();
            pool.pop_front();
            if (head.Get()) {
                object = head.Get();
                pool.push_back(head);
            }
        }
    }
    // The sound itself is known here; what is missing is a pool of its kind, or a living object in
    // it.
    if (!object) {
        Warn("(Play) " + data->ID() + " AudioData was not found.", data);
        return;
    }
    object->Play(data, volume, pitch);
    // Only advice: the sound has already been started above.
    if (data->spatialBlend != 0.0f)
        Warn(
            "You are currently playing a spatialized audio (" + data->ID() +
                ") without using the method \"PlaySpatialized\" which can result in weird and unwanted audio "
                "behaviours.",
            data);
}

void AudioManager::PlaySpatialized(const std::string& id, AudioObject* target, float volume, float pitch) {
    if (AudioData* data = FindOrWarn(id, "(Play Spatialized)", " AudioData ID was not found."))
        PlaySpatialized(data, target, volume, pitch);
}

// Plays on the caller's object and leaves the pools and their order alone. FindPlaying searches
// only the pools, so Pause, Resume and Stop by sound reach this one only if the target belongs to
// a pool.
void AudioManager::PlaySpatialized(AudioData* data, AudioObject* target, float volume, float pitch) {
    if (!data) return;
    if (!Engine::Exists(target)) {
        Warn("(Play Spatialized) " + data->ID() + " has no AudioObject to play on.", data);
        return;
    }
    target->Play(data, volume, pitch);
}

// --- pause, resume, stop

AudioObject* AudioManager::FindPlaying(const AudioData& data) const {
    // A match is judged by currentAudioData alone. The pool's front is the object used longest
    // ago, so when a sound is on several objects the oldest is returned, and Pause, Resume and
    // Stop act on that one only.
    for (const Channel& channel : _channels) {
        if (channel.channel != data.channel) continue;
        const auto snapshot = channel.audioObjects; // the search must not see the pool change
        for (const auto& handle : snapshot)
            if (AudioObject* object = handle.Get(); object && object->currentAudioData == &data)
                return object;
    }
    return nullptr;
}

void AudioManager::Pause(const std::string& id) {
    if (AudioData* data = FindOrWarn(id, "(Pause)", " AudioData ID was not found.")) Pause(data);
}

void AudioManager::Pause(AudioData* data) {
    if (!data) return;
    if (AudioObject* object = FindPlaying(*data))
        object->Pause();
    else
        Warn("(Pause) " + data->ID() + " AudioData was not found or was not currently playing.", data);
}

void AudioManager::Resume(const std::string& id) {
    if (AudioData* data = FindOrWarn(id, "(Resume)", " AudioData ID was not found.")) Resume(data);
}

void AudioManager::Resume(AudioData* data) {
    if (!data) return;
    if (AudioObject* object = FindPlaying(*data))
        object->Resume();
    else
        Warn("(Resume) " + data->ID() + " AudioData was not found or was not currently playing.", data);
}

void AudioManager::Stop(const std::string& id) {
    if (AudioData* data = FindOrWarn(id, "(Stop)", " AudioData ID was not found.")) Stop(data);
}

void AudioManager::Stop(AudioData* data) {
    if (!data) return;
    if (AudioObject* object = FindPlaying(*data))
        object->Stop();
    else
        Warn("(Stop) " + data->ID() + " AudioData was not found or was not currently playing.", data);
}

// --- every object

void AudioManager::StopAll() {
    // Also covers objects given to AddAudioObject. Handles of destroyed objects stay in the list
    // and are skipped.
    for (const auto& handle : _allAudioObjects)
        if (AudioObject* object = handle.Get()) object->Stop();
}

// Infinite values are refused along with NaN. Finite ones are clamped, so 1.5 is stored as 1 and
// -0.2 as 0, and the clamped value is what the objects receive.
void AudioManager::ChangeVolume(float volume) {
    // A NaN passes any clamp and would play every later sound at NaN volume.
    if (!std::isfinite(volume)) {
        Engine::Debug::LogWarning("AudioManager: volume " + std::to_string(volume) +
                                  " is not a number; keeping " + std::to_string(globalVolume));
        return;
    }
    globalVolume = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& handle : _allAudioObjects)
        if (AudioObject* object = handle.Get()) object->ChangeVolume(globalVolume);
}

void AudioManager::Mute(Channels channel, bool mute) {
    // For an object from AddAudioObject, the channel compared is whatever that object holds; Setup
    // did not assign it.
    for (const auto& handle : _allAudioObjects)
        if (AudioObject* object = handle.Get(); object && object->channel == channel) object->Mute(mute);
}

void AudioManager::MuteAllChannels(bool mute) {
    for (const auto& handle : _allAudioObjects)
        if (AudioObject* object = handle.Get()) object->Mute(mute);
}

// The object joins the flat list but no pool, so Play by sound doesn't pick it. Nothing is applied
// to it here: the current volume and mute state reach it with the next such call. Adding it twice
// makes those calls visit it twice.
void AudioManager::AddAudioObject(AudioObject* obj) {
    if (Engine::Exists(obj)) _allAudioObjects.emplace_back(obj);
}

void ChannelData::Bind(Engine::TypeBuilder<ChannelData>& b) {
    b.Field("name", &ChannelData::name)
        .Field("maxAudioSources", &ChannelData::maxAudioSources)
        .Field("canOverride", &ChannelData::canOverride)
        .Field("audioDataList", &ChannelData::audioDataList);
}

void AudioManager::Bind(Engine::TypeBuilder<AudioManager>& b) {
    // The methods bound by name are those that take nothing or a plain number or bool; the
    // overloaded play, pause, resume and stop calls are not among them.
    b.Base<Singleton<AudioManager>>()
        .Field("globalVolume", &AudioManager::globalVolume)
        .Field("channelsData", &AudioManager::channelsData)
        .Method("StopAll", &AudioManager::StopAll)
        .Method("ChangeVolume", &AudioManager::ChangeVolume, {"volume"})
        .Method("MuteAllChannels", &AudioManager::MuteAllChannels, {"mute"});
}

} // namespace VorplexTools::AudioManager
