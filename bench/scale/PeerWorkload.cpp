/*
 * Runs the frame workload in a child process and converts the text figures it reports into a
 * FrameFigures.
 */
#include "bench/scale/PeerWorkload.h"

#include "bench/common/PeerProcess.h"

namespace Bench {

FrameFigures RunPeer(const PeerSetup& setup, int objects, int frames) {
    PeerLine line = RunPeerProcess({setup.program, setup.project, setup.scratch, 60, objects, frames});
    FrameFigures f;
    f.objects = objects;
    f.ok = line.ok;
    f.error = line.error;
    // On failure only objects, ok and error carry information; PrintFrames then shows dashes for
    // the peer.
    if (!line.ok) return f;
    f.frames = std::stoi(line.figures["frames"]);
    f.loadMs = std::stod(line.figures["load_ms"]);
    f.frameMedianMs = std::stod(line.figures["median_ms"]);
    f.frameP99Ms = std::stod(line.figures["p99_ms"]);
    f.unloadMs = std::stod(line.figures["unload_ms"]);
    return f;
}

} // namespace Bench
