#pragma once
// The same workload in the peer engine (bench/peer/resources), run headless as a child process with
// HOME and the XDG folders in a scratch directory, read back from the one line it prints.
#include <filesystem>
#include <string>

namespace Bench {

struct PeerFigures {
    bool ok = false;
    double medianUs = 0, p99Us = 0;
    int found = 0; // pieces its last search found
    std::string error;
};

PeerFigures RunPeer(const std::string& program, const std::filesystem::path& project,
                    const std::filesystem::path& scratch, int pieces, int frames);

} // namespace Bench
