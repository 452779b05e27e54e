/*
 * Plays sounds by id on fixed pools of audio sources. Start takes the stored switch and turns each
 * entry of m_soundList into a child object holding that sound's sources; PlaySound then looks up
 * the entry for its settings and the pool for an idle source, while StopSound needs the pool
 * alone. The static Play and Stop find the manager themselves, so callers hold no reference to it.
 * Until Start has built the pools, a listed sound is dropped without a warning.
 */
#include "game/core/SoundManager.h"

#include "game/core/SaveManager.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/World.h"
#include "toolkit/audio/AudioManager.h"

using namespace Engine;

std::string SoundManager::SoundName(SoundId id) {
    if (const TypeInfo* t = Registry::Get().Find<SoundId>()) {
        // An id outside the enumeration gives an empty name and falls through to its number, so
        // pool names and log lines still tell which sound is meant.
        const std::string n = t->EnumName(static_cast<std::int64_t>(id));
        if (!n.empty()) return n;
    }
    return std::to_string(static_cast<std::int32_t>(id));
}

void SoundManager::Play(SoundId id) {
    if (SoundManager* sound = Instance()) sound->PlaySound(id);
}

void SoundManager::Stop(SoundId id) {
    if (SoundManager* sound = Instance()) sound->StopSound(id);
}

void SoundManager::SetSoundActive(bool active) {
    // The flag gates new plays in PlaySound; StopSound does not read it, so a loop can still be
    // ended while sound is off.
    m_active = active;
    if (auto* audio = GetWorld().FindFirst<VorplexTools::AudioManager::AudioManager>()) audio->MuteAllChannels(!active);
}

void SoundManager::Start() {
    // The save store may have woken before this manager registered: read the switch here too.
    if (SaveManager* save = SaveManager::Instance()) SetSoundActive(save->GetSoundEnabled());
    m_audioSources.clear();
    for (const SoundAsset& asset : m_soundList) {
        if (m_audioSources.count(asset.id)) {
            // Each id gets one pool; a second asset for it would never be played.
            Debug::LogError("SoundAsset " + SoundName(asset.id) + " is listed twice; the first one is used",
                            this);
            continue;
        }
        SceneObject* pool = GetWorld().CreateObject(SoundName(asset.id), &Owner());
        // maxSources is how many copies of the sound can overlap: with 3, a fourth play during the
        // other three is dropped. With 0 the pool stays empty and the sound is never heard.
        for (std::int32_t i = 0; i < asset.maxSources; ++i) {
            AudioSource* source = pool->AddComponent<AudioSource>();
            source->volume = asset.volume;
            source->clip = asset.clip;
            source->loop = asset.loop;
            source->playOnAwake = false;
        }
        m_audioSources[asset.id] = pool;
    }
}

void SoundManager::PlaySound(SoundId id) {
    if (m_active) PlaySound(id, 1.0f);
}

void SoundManager::PlaySound(SoundId id, float volume) {
    if (!m_active) return;
    const SoundAsset* asset = nullptr;
    // The first match wins, as in Start, so a sound listed twice plays with the settings its pool
    // was built from.
    for (const auto& a : m_soundList)
        if (a.id == id) {
            asset = &a;
            break;
        }
    if (!asset) {
        Debug::LogWarning("SoundAsset " + SoundName(id) + " not registered", this);
        return;
    }
    auto it = m_audioSources.find(id);
    SceneObject* pool = it == m_audioSources.end() ? nullptr : it->second.Get();
    if (!pool) return;
    for (AudioSource* source : pool->GetComponents<AudioSource>()) {
        if (source->IsPlaying()) continue;
        // Set again on every play, because the source may keep the scale of an earlier one: an
        // asset volume of 0.5 played at 0.5 gives 0.25, and the next plain play returns to 0.5.
        source->volume = asset->volume * volume;
        source->loop = asset->loop;
        source->Play();
        return;
    }
    // Every source is busy: the sound is dropped.
}

void SoundManager::StopSound(SoundId id) {
    auto it = m_audioSources.find(id);
    SceneObject* pool = it == m_audioSources.end() ? nullptr : it->second.Get();
    if (!pool) return;
    for (AudioSource* source : pool->GetComponents<AudioSource>())
        if (source->IsPlaying()) source->Stop();
}

void SoundAsset::Bind(Engine::TypeBuilder<SoundAsset>& b) {
    b.Field("id", &SoundAsset::id)
        .Field("clip", &SoundAsset::clip)
        .Field("volume", &SoundAsset::volume)
        .Field("maxSources", &SoundAsset::maxSources)
        .Field("loop", &SoundAsset::loop);
}

void SoundManager::Bind(Engine::TypeBuilder<SoundManager>& b) {
    b.Field("m_persistAcrossScene", &SoundManager::m_persistAcrossScene)
        .Field("m_soundList", &SoundManager::m_soundList)
        .Field("m_active", &SoundManager::m_active);
}
