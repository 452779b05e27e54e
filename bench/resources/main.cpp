// Frame cost, without rendering, of the game scene in play with N loose resources on the ground,
// each spinning, with the player's resource search running; beside it the same workload in the peer
// engine. Prints one table: median and p99 microseconds a frame for each, their ratio, and how each
// grows from 1,000 to 10,000.
//
//   placer_resource_bench [--frames F] [--peer PROGRAM|none] [--only N]
#include "bench/resources/PeerRun.h"
#include "bench/resources/ResourceScene.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    const auto rank = std::min(static_cast<std::size_t>(fraction * static_cast<double>(samples.size())),
                               samples.size() - 1);
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
    return samples[rank];
}

} // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::string peer = "godot3-server";
    std::vector<int> sizes = {100, 1000, 10000};
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--peer")) peer = argv[i + 1];
        // One size alone, to profile it.
        if (!std::strcmp(argv[i], "--only")) sizes = {std::max(1, std::atoi(argv[i + 1]))};
    }
    const std::filesystem::path source = PLACER_SOURCE_DIR;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("placer-resource-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    // The game's own log lines would drown the table.
    Engine::Debug::SetLogFile(scratch / "log.txt", true);
    Engine::Debug::SetStderrEnabled(false);

    struct Row {
        int n;
        double ourMedian, ourP99;
        Bench::PeerFigures peer;
    };
    std::vector<Row> rows;
    for (int n : sizes) {
        const Bench::FrameTimes ours = Bench::RunResourceScene(source / "assets", scratch, n, 60, frames);
        if (!ours.error.empty()) {
            std::fprintf(stderr, "placer_resource_bench: %s\n", ours.error.c_str());
            return 1;
        }
        Bench::PeerFigures theirs;
        if (peer == "none")
            theirs.error = "not run";
        else
            theirs = Bench::RunPeer(peer, source / "bench" / "peer" / "resources", scratch, n, frames);
        rows.push_back({n, Percentile(ours.microseconds, 0.5), Percentile(ours.microseconds, 0.99), theirs});
    }
    std::filesystem::remove_all(scratch);

    std::printf(
        "Game scene in play, N spinning resources, the player's search each frame (%d frames of 1/50 s)\n",
        frames);
    std::printf("%8s %14s %12s %15s %13s %14s\n", "N", "ours median", "ours p99", "peer median", "peer p99",
                "peer / ours");
    for (const Row& r : rows) {
        if (r.peer.ok)
            std::printf("%8d %11.1f us %9.1f us %12.1f us %10.1f us %13.1fx\n", r.n, r.ourMedian, r.ourP99,
                        r.peer.medianUs, r.peer.p99Us, r.peer.medianUs / r.ourMedian);
        else
            std::printf("%8d %11.1f us %9.1f us   peer: %s\n", r.n, r.ourMedian, r.ourP99,
                        r.peer.error.c_str());
    }
    if (rows.size() == 3) {
        const Row& k1 = rows[1];
        const Row& k10 = rows[2];
        std::printf("median 10,000 / 1,000: ours %.1f", k10.ourMedian / k1.ourMedian);
        if (k1.peer.ok && k10.peer.ok) std::printf(", peer %.1f", k10.peer.medianUs / k1.peer.medianUs);
        std::printf("\n");
    }
    return 0;
}
