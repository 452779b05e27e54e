#pragma once
// A workload of the peer engine (a project under bench/peer), run headless as a child process with
// HOME and the XDG folders inside a scratch directory, and the figures of the one line it prints:
// "PEER key=value key=value ...".
#include <filesystem>
#include <map>
#include <string>

namespace Bench {

struct PeerCommand {
    std::string program;
    std::filesystem::path project;
    std::filesystem::path scratch;
    int fixedFps = 60;
    int count = 0; // the workload's size, --bench-n
    int frames = 0;
};

struct PeerLine {
    bool ok = false;
    std::map<std::string, std::string> figures; // key -> value, of the last "PEER" line
    std::string error;
};

PeerLine RunPeerProcess(const PeerCommand& command);

} // namespace Bench
