/*
 * Turns WAV files into clips of interleaved floats. AddWavClipLoader gives the store a loader that
 * maps a prefixed resource name to a file under the root, and LoadWavClip decodes, converts and
 * copies that file's samples. The clip's fields are written only after the checks and the
 * conversion have passed, so a failed load leaves them as they were.
 */
#include "platform/audio/WavClipLoader.h"

#include "platform/resources/ResourceStore.h"

#include <SDL.h>

#include <cstring>
#include <memory>

namespace Engine {

namespace {
// Frees SDL's buffer on every way out of LoadWavClip, early returns included.
struct WavBuffer {
    Uint8* data = nullptr;
    ~WavBuffer() {
        if (data) SDL_FreeWAV(data);
    }
};
} // namespace

bool LoadWavClip(const std::filesystem::path& path, AudioClip& clip, std::string& error) {
    SDL_AudioSpec spec{};
    WavBuffer wav;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &spec, &wav.data, &length)) {
        error = path.string() + ": not a readable WAV file (" + SDL_GetError() + ")";
        return false;
    }
    if (spec.channels == 0 || spec.freq <= 0) {
        error = path.string() + ": the WAV file declares no channels or no sample rate";
        return false;
    }

    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                        spec.channels, spec.freq);
    if (built < 0) {
        error = path.string() + ": cannot convert its samples (" + SDL_GetError() + ")";
        return false;
    }
    // SDL converts in place, so the buffer needs room for the widest stage: an 8-bit sample grows
    // to four bytes as a float.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(buffer.data(), wav.data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (built == 1 && SDL_ConvertAudio(&cvt) != 0) {
        error = path.string() + ": cannot convert its samples (" + SDL_GetError() + ")";
        return false;
    }
    // A result of 0 from the build step means the samples are already floats; no conversion runs,
    // so the loaded length counts rather than len_cvt.
    const std::size_t bytes = built == 1 ? static_cast<std::size_t>(cvt.len_cvt) : length;

    clip.frequency = spec.freq;
    clip.channels = spec.channels;
    clip.samples.resize(bytes / sizeof(float));
    if (!clip.samples.empty())
        std::memcpy(clip.samples.data(), buffer.data(), clip.samples.size() * sizeof(float));
    // Whole frames only: 7 floats in stereo give 3 frames, and 6 floats stay.
    const std::size_t frames = clip.samples.size() / static_cast<std::size_t>(clip.channels);
    clip.samples.resize(frames * static_cast<std::size_t>(clip.channels)); // drop a partial last frame
    clip.length = static_cast<float>(static_cast<double>(frames) / clip.frequency);
    return true;
}

void AddWavClipLoader(ResourceStore& store) {
    const std::filesystem::path root = store.Root();
    store.AddAssetLoader([root](const std::string& name, std::string& error) -> std::unique_ptr<DataAsset> {
        const std::string prefix = kAudioResourcePrefix;
        // A name without the prefix, or the bare prefix, returns null with error untouched.
        if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return nullptr;
        const auto path = root / "audio" / (name.substr(prefix.size()) + ".wav");
        if (!FileExists(path, error)) return nullptr;
        auto clip = std::make_unique<AudioClip>();
        if (!LoadWavClip(path, *clip, error)) return nullptr;
        return clip;
    });
}

} // namespace Engine
