/*
 * Gives audio tests a world, a manager made from channel records, and clips and data assets that
 * live as long as the fixture. The factory methods hand out plain pointers while the fixture keeps
 * ownership. LogCapture stands apart and records only while it is in scope.
 */
#pragma once
// A world with an audio manager built from channel records, data assets made in code, and the
// warnings and errors the log receives.
#include "tests/support/TestWorld.h"

#include "toolkit/audio/AudioManager.h"
#include "toolkit/audio/ToolkitAudioTypes.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace AudioTesting {

namespace Audio = VorplexTools::AudioManager;

// The listener holds a pointer to this object, so the capture must stay in place while it lives;
// the destructor removes the listener again.
class LogCapture {
public:
    LogCapture() {
        id_ = Engine::Debug::OnMessage().Add(
            [this](const std::string& m, const std::string&, Engine::LogType t) {
                if (t != Engine::LogType::Log) messages.push_back(m);
            });
    }
    ~LogCapture() { Engine::Debug::OnMessage().Remove(id_); }
    std::vector<std::string> messages;

private:
    Engine::ListenerId id_ = 0;
};

class AudioWorld {
public:
    AudioWorld() { VorplexTools::RegisterToolkitAudioTypes(Engine::Registry::Get()); }

    // A clip that lasts `seconds` (no samples: it only keeps time).
    Engine::AudioClip* Clip(const std::string& name, float seconds = 10.0f) {
        auto clip = std::make_unique<Engine::AudioClip>();
        clip->SetName(name);
        clip->length = seconds;
        clips_.push_back(std::move(clip));
        // The pointer stays valid as more clips are added, because a growing vector moves the
        // owners and not the clips.
        return clips_.back().get();
    }
    Audio::AudioData* Data(const std::string& name, Audio::Channels channel = Audio::Channels::SFX,
                           Engine::AudioClip* clip = nullptr) {
        auto data = std::make_unique<Audio::AudioData>();
        data->SetName(name);
        data->channel = channel;
        // Without a given clip, each asset gets one of its own, so two assets don't share a clip
        // by accident.
        data->audioClip = clip ? clip : Clip(name + " clip");
        data->OnEnable();
        data_.push_back(std::move(data));
        return data_.back().get();
    }
    Audio::AudioManager* Manager(std::vector<Audio::ChannelData> channels, float globalVolume = 1.0f) {
        // The batch stays open until the function returns, so the records and the volume are in
        // place before the manager sets itself up. Callers can read the built channels straight
        // away, without stepping a frame.
        Engine::World::CreationBatch batch(w.world());
        auto* m = w.Create("AudioManager")->AddComponent<Audio::AudioManager>();
        m->channelsData = std::move(channels);
        m->globalVolume = globalVolume;
        return m;
    }

    Engine::Testing::TestWorld w;

private:
    std::vector<std::unique_ptr<Engine::AudioClip>> clips_;
    std::vector<std::unique_ptr<Audio::AudioData>> data_;
};

} // namespace AudioTesting
