#pragma once
// What played, a world service. Every start of an audio source, and every stop of a playing one by
// hand (a loop ended, not a clip that ran out), is recorded with its frame, game time, clip and the
// object that played it, in memory (Record()) and, when the world has a data directory, as one line
// of sounds.ndjson there: a headless run has no sound device, and tests and scripted runs read from
// here what the player would have heard.
#include "platform/runtime/World.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Engine {

class AudioSource;

struct PlayedSound {
    std::int64_t frame = 0;
    double time = 0;    // game seconds
    std::string clip;   // the clip's resource name ("audio/pickup")
    std::string object; // the name of the scene object that carries the source
    bool loop = false;
    bool mute = false;
    bool stop = false; // a stop, not a start
};

class AudioRecord final : public WorldSystem {
public:
    static constexpr const char* kFileName = "sounds.ndjson";

    explicit AudioRecord(World& world);

    // Called by a source as it starts, and as it is stopped while playing.
    void Played(const AudioSource& source);
    void Stopped(const AudioSource& source);

    const std::vector<PlayedSound>& Record() const { return record_; }
    // How many starts of the clip were recorded.
    int Count(const std::string& clip) const;

    void OnQuit() override;

    // {"t":1.500000,"frame":90,"event":"play","clip":"audio/pickup","object":"PICKUP","loop":false,"mute":false}
    static std::string ToJsonLine(const PlayedSound& sound);

private:
    void Add(const AudioSource& source, bool stop);
    void Write(const PlayedSound& sound);

    World& world_;
    std::vector<PlayedSound> record_;
    std::filesystem::path filePath_;
    std::ofstream file_;
    bool fileFailed_ = false;
};

} // namespace Engine
