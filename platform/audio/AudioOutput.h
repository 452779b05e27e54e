#pragma once
// The sound output: a world service that, at the end of every frame, mixes the playing audio
// sources for the frame's length and queues the result on SDL's audio device. Everything happens on
// the main thread (the device is fed by queueing, not by a callback).
//
// Without a device (a headless run, no sound hardware, SDL's "dummy" driver) the output stays
// silent and mixes nothing; the sources keep time by themselves, so a run behaves the same.
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/World.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class AudioOutput : public WorldSystem {
public:
    enum class Mode { Silent, Device };

    // With Mode::Device, opens the default output device; when none opens the output is silent and
    // Status() says why.
    AudioOutput(World& world, Mode mode);
    ~AudioOutput() override;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool HasDevice() const { return device_ != 0; }
    // "SDL audio device (<driver>, <rate> Hz)", "silent (headless)", "silent (<reason>)".
    const std::string& Status() const { return status_; }
    const AudioMixer& Mixer() const { return mixer_; }

    void EndFrame() override;
    void OnQuit() override;

private:
    void OpenDevice();
    void CloseDevice();

    World& world_;
    std::uint32_t device_ = 0;
    bool audioStarted_ = false;
    std::string status_;
    AudioMixer mixer_;
    std::vector<float> buffer_;
    double frameCarry_ = 0; // fraction of an output frame left over from the previous frame
};

} // namespace Engine
