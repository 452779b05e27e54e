#pragma once
// The same frame workload on the peer engine (bench/peer/engine), run headless as a child process
// with HOME and the XDG folders inside a scratch directory.
#include "bench/scale/FrameFigures.h"

#include <filesystem>
#include <string>

namespace Bench {

struct PeerSetup {
    std::string program = "godot3-server";
    std::filesystem::path project; // bench/peer/engine
    std::filesystem::path scratch;
};

FrameFigures RunPeer(const PeerSetup& setup, int objects, int frames);

} // namespace Bench
