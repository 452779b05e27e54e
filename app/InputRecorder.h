#pragma once
// Writes a run's input as an input script (docs/input-script.md): every raw event the frame is about
// to take, at the time the script reader would feed it, so `--input FILE` plays the same frames.
// A window run's frames also get their lengths ("<t> frame <dt>"), which a replay steps by.
#include "platform/input/Input.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace Placer {

class InputRecorder {
public:
    // False with `error` naming the file when it cannot be written.
    bool Open(const std::filesystem::path& path, const std::string& header, std::string& error);
    bool IsOpen() const { return out_.is_open(); }

    // The events `input` holds for the frame that runs to game time `time` (the time the runner
    // feeds scripts with), and the frame's unscaled length when `withFrame`.
    void Frame(double time, const Engine::Input& input, bool withFrame, float frameSeconds);

    // Flushes; false with `error` when the file could not be written in full.
    bool Close(std::string& error);

private:
    std::ofstream out_;
    std::filesystem::path path_;
    std::set<int> held_; // fingers down, lifted in the script when the window cancels them
};

} // namespace Placer
