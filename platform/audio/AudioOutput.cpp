#include "platform/audio/AudioOutput.h"

#include "platform/base/Log.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace Engine {

namespace {
constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * static_cast<int>(sizeof(float));
// The queue is kept between these two lengths: enough to ride out a slow frame, short enough that a
// sound starts when its button is pressed.
constexpr double kMinQueuedSeconds = 0.05;
constexpr double kMaxQueuedSeconds = 0.25;

// ALSA's library writes a screenful to stderr when it looks for a card that is not there; with no
// card at all, SDL is asked only for the sound servers, which fail quietly.
bool HasSoundCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string line;
    while (std::getline(cards, line))
        if (line.find("no soundcards") == std::string::npos &&
            line.find_first_not_of(' ') != std::string::npos)
            return true;
    return false;
}

void ChooseAudioDriver() {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    if ((chosen && *chosen) || HasSoundCard()) return;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
}

void SoundIsOff(const std::string& why) {
    Debug::Log("Audio: sound is off: " + why);
}
} // namespace

AudioOutput::AudioOutput(World& world, Mode mode) : world_(world), mixer_(kSampleRate) {
    if (mode == Mode::Device)
        OpenDevice();
    else
        status_ = "silent (headless)";
}

AudioOutput::~AudioOutput() {
    CloseDevice();
}

void AudioOutput::OpenDevice() {
    ChooseAudioDriver();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        status_ = std::string("silent (no audio driver: ") + SDL_GetError() + ")";
        SoundIsOff(std::string("no sound device (") + SDL_GetError() + ")");
        return;
    }
    audioStarted_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        status_ = "silent (SDL's dummy audio driver)";
        SoundIsOff("SDL's dummy audio driver");
        CloseDevice();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = nullptr; // fed with SDL_QueueAudio from the main thread
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        status_ = std::string("silent (no audio device: ") + SDL_GetError() + ")";
        SoundIsOff(std::string("no sound device (") + SDL_GetError() + ")");
        CloseDevice();
        return;
    }
    status_ = std::string("SDL audio device (") + driver + ", " + std::to_string(kSampleRate) + " Hz)";
    Debug::Log("Audio: " + status_);
    SDL_PauseAudioDevice(device_, 0);
}

void AudioOutput::CloseDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
    }
}

void AudioOutput::EndFrame() {
    if (device_ == 0) return;
    const double exact = world_.GetClock().UnscaledDeltaTime() * kSampleRate + frameCarry_;
    const int frames = static_cast<int>(exact);
    frameCarry_ = exact - frames;
    if (frames <= 0) return;

    buffer_.resize(static_cast<std::size_t>(frames) * kChannels);
    mixer_.Mix(world_.FindAll<AudioSource>(), buffer_.data(), frames);

    const double queued =
        static_cast<double>(SDL_GetQueuedAudioSize(device_)) / (kBytesPerFrame * kSampleRate);
    // Frames come faster than the device plays (a stall ended, vsync off): drop this chunk rather
    // than let the sound fall behind the picture.
    if (queued > kMaxQueuedSeconds) return;
    if (queued < kMinQueuedSeconds) {
        std::vector<float> silence(static_cast<std::size_t>((kMinQueuedSeconds - queued) * kSampleRate) *
                                   kChannels);
        if (!silence.empty())
            SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
    }
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

void AudioOutput::OnQuit() {
    CloseDevice();
}

} // namespace Engine
