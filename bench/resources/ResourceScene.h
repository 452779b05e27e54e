#pragma once
// The game scene in play with N loose nuggets on the ground around the player, each spinning, with
// the player's resource search running: the player's stack is full, so the pieces in reach are
// caught again and again but never pulled in, and N stays N.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace Bench {

struct FrameTimes {
    int pieces = 0;
    std::vector<double> microseconds; // one per measured frame
    std::string error;
};

// Frames of 1/50 s (one physics step each), after `warmup` frames.
FrameTimes RunResourceScene(const std::filesystem::path& assets, const std::filesystem::path& scratch,
                            int pieces, int warmup, int frames);

} // namespace Bench
