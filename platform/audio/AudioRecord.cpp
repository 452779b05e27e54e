/*
 * Turns each start or stop a source reports into a snapshot, adds it to the in-memory list and
 * then passes it to the file writer. The path is settled in the constructor, but the file is
 * opened only when the first sound is written. The list does not depend on the file: it grows the
 * same with no data directory or after a write error.
 */
#include "platform/audio/AudioRecord.h"

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace Engine {

AudioRecord::AudioRecord(World& world) : world_(world) {
    if (!world.DataDir().empty()) filePath_ = world.DataDir() / kFileName;
}

void AudioRecord::Played(const AudioSource& source) {
    Add(source, false);
}

void AudioRecord::Stopped(const AudioSource& source) {
    Add(source, true);
}

void AudioRecord::Add(const AudioSource& source, bool stop) {
    PlayedSound sound;
    sound.stop = stop;
    sound.frame = world_.GetClock().FrameCount();
    sound.time = world_.GetClock().GameTime();
    // Stopping a source whose clip has been set to null still makes an entry, with an empty clip
    // name.
    sound.clip = source.clip ? source.clip->Name() : std::string();
    sound.object = source.Owner().Name();
    sound.loop = source.loop;
    sound.mute = source.mute;
    record_.push_back(sound);
    Write(sound);
}

int AudioRecord::Count(const std::string& clip) const {
    int n = 0;
    // Two plays and one stop of a clip give 2.
    for (const PlayedSound& s : record_)
        if (s.clip == clip && !s.stop) ++n;
    return n;
}

std::string AudioRecord::ToJsonLine(const PlayedSound& sound) {
    char time[32];
    std::snprintf(time, sizeof time, "%.6f", sound.time);
    // Names go through the JSON writer so a quote or a control character in one cannot break the line.
    return std::string("{\"t\":") + time + ",\"frame\":" + std::to_string(sound.frame) +
           ",\"event\":" + (sound.stop ? "\"stop\"" : "\"play\"") + ",\"clip\":" +
           nlohmann::json(sound.clip).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
           ",\"object\":" +
           nlohmann::json(sound.object).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
           ",\"loop\":" + (sound.loop ? "true" : "false") + ",\"mute\":" + (sound.mute ? "true" : "false") +
           "}";
}

void AudioRecord::Write(const PlayedSound& sound) {
    // fileFailed_ is never cleared, so one failure ends file output for this object's life and is
    // logged once.
    if (filePath_.empty() || fileFailed_) return;
    if (!file_.is_open()) {
        // Append mode keeps the lines already in the file from earlier runs.
        file_.open(filePath_, std::ios::out | std::ios::app | std::ios::binary);
        if (!file_) {
            fileFailed_ = true;
            Debug::LogError("Audio: cannot open " + filePath_.string() +
                            " for writing; what plays is kept in memory only");
            return;
        }
    }
    // The flush makes a write error show in the check below, at this sound.
    file_ << ToJsonLine(sound) << '\n' << std::flush;
    if (!file_) {
        fileFailed_ = true;
        Debug::LogError("Audio: writing " + filePath_.string() +
                        " failed; later sounds are kept in memory only");
    }
}

void AudioRecord::OnQuit() {
    if (file_.is_open()) file_.close();
}

} // namespace Engine
