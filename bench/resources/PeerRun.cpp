/*
 * Runs the peer's workload through RunPeerProcess and converts its text figures to numbers.
 */
#include "bench/resources/PeerRun.h"

#include "bench/common/PeerProcess.h"

namespace Bench {

PeerFigures RunPeer(const std::string& program, const std::filesystem::path& project,
                    const std::filesystem::path& scratch, int pieces, int frames) {
    // 50 is the fixed frame rate, matching the 1/50 s step in ResourceScene.cpp.
    PeerLine line = RunPeerProcess({program, project, scratch, 50, pieces, frames});
    PeerFigures f;
    f.ok = line.ok;
    f.error = line.error;
    // Without a result line there is nothing to convert.
    if (!line.ok) return f;
    f.medianUs = std::stod(line.figures["median_us"]);
    f.p99Us = std::stod(line.figures["p99_us"]);
    f.found = std::stoi(line.figures["found"]);
    return f;
}

} // namespace Bench
