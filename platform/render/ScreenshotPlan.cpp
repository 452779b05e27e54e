/*
 * Turns a file name pattern and a list of game times into screenshot files to write. The
 * constructor sorts the times and pairs each with a taken flag at the same index; TakeDue sets
 * those flags as game time advances, and Missed reads back the ones still unset. PathFor puts a
 * frame number into the name, and CheckWritable tests the result's folder before anything is
 * written.
 */
#include "platform/render/ScreenshotPlan.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <unistd.h>

namespace Engine {

namespace {
// The optional width is a zero and one digit, so "%d" and "%05d" match but "%5d" and "%012d" do
// not.
const std::regex kFrameField("%(0[1-9])?d");
}

ScreenshotPlan::ScreenshotPlan(std::filesystem::path pattern, std::vector<double> times)
    : pattern_(std::move(pattern)), times_(std::move(times)) {
    std::sort(times_.begin(), times_.end());
    taken_.assign(times_.size(), false);
}

bool ScreenshotPlan::HasFramePattern() const {
    const std::string name = pattern_.filename().string();
    return std::regex_search(name, kFrameField);
}

// Only the first field of the file name is replaced, and folder names are left as they are. With
// "shot_%05d.png", frame 42 gives "shot_00042.png"; without a field each frame gets the same path.
std::filesystem::path ScreenshotPlan::PathFor(std::int64_t frame) const {
    const std::string name = pattern_.filename().string();
    std::smatch m;
    if (!std::regex_search(name, m, kFrameField)) return pattern_;
    const int width = m[1].matched ? std::stoi(m[1].str().substr(1)) : 0;
    char number[32];
    std::snprintf(number, sizeof number, "%0*lld", width, static_cast<long long>(frame));
    return pattern_.parent_path() / (m.prefix().str() + number + m.suffix().str());
}

// Frame 0 stands for any frame, since the number changes the name and not the folder. No file is
// created.
bool ScreenshotPlan::CheckWritable(std::string& error) const {
    const std::filesystem::path file = PathFor(0);
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code ec;
    if (file.filename().empty() || std::filesystem::is_directory(file, ec)) {
        error = "cannot write the screenshot " + pattern_.string() + ": it names a folder, not a file";
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "cannot write the screenshot " + pattern_.string() + ": the folder " + folder.string() +
                " does not exist";
        return false;
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        error = "cannot write the screenshot " + pattern_.string() + ": the folder " + folder.string() +
                " is not writable";
        return false;
    }
    return true;
}

// One call can take several times: with 1.0 and 1.01 pending, 1.02 returns 2. The small tolerance
// keeps accumulated rounding from delaying a shot by a frame.
int ScreenshotPlan::TakeDue(double gameTime) {
    int due = 0;
    for (std::size_t i = 0; i < times_.size(); ++i)
        if (!taken_[i] && gameTime + 1e-9 >= times_[i]) {
            taken_[i] = true;
            ++due;
        }
    return due;
}

std::vector<double> ScreenshotPlan::Missed() const {
    std::vector<double> out;
    for (std::size_t i = 0; i < times_.size(); ++i)
        if (!taken_[i]) out.push_back(times_[i]);
    return out;
}

} // namespace Engine
