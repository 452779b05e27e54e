#pragma once
// Audio clips from WAV files. Any sample format SDL reads is converted to interleaved floats at the
// file's own rate and channel count; the mixer resamples at play time.
#include "platform/audio/AudioSource.h"

#include <filesystem>
#include <string>

namespace Engine {

class ResourceStore;

// Reads `path` into `clip`; false with `error` naming the file and the reason.
bool LoadWavClip(const std::filesystem::path& path, AudioClip& clip, std::string& error);

// Resource names of the form "audio/<name>" load <assets>/audio/<name>.wav as an AudioClip.
inline constexpr const char* kAudioResourcePrefix = "audio/";
void AddWavClipLoader(ResourceStore& store);

} // namespace Engine
