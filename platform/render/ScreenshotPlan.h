#pragma once
// When and where a run writes screenshots: a file name, in which "%d" (or "%05d" and the like)
// becomes the frame number, and the game seconds to take them at (each on the first frame whose
// game time reaches it). With no times, one shot of the run's last frame.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class ScreenshotPlan {
public:
    ScreenshotPlan() = default;
    ScreenshotPlan(std::filesystem::path pattern, std::vector<double> times);

    bool Empty() const { return pattern_.empty(); }
    const std::vector<double>& Times() const { return times_; }
    bool HasFramePattern() const;
    // The file for a frame.
    std::filesystem::path PathFor(std::int64_t frame) const;
    // False with a message naming the file when it cannot be written: its folder is missing or
    // not writable, or it is a folder.
    bool CheckWritable(std::string& error) const;

    // The times reached by `gameTime` and not taken yet, marked taken; how many.
    int TakeDue(double gameTime);
    // The times never reached.
    std::vector<double> Missed() const;

private:
    std::filesystem::path pattern_;
    std::vector<double> times_;
    std::vector<bool> taken_;
};

} // namespace Engine
