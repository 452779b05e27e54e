// The scaling benchmark: frame, load and unload at 1,000 / 10,000 / 100,000 objects beside the peer
// engine, and the preference store's figures. Prints Markdown tables. `bash scripts/bench.sh` builds
// the release preset and runs this.
//
//   placer_scale [--sizes 1000,10000,100000] [--frames F] [--peer PROGRAM | --no-peer]
//                [--no-prefs] [--quick] [--scratch DIR]
#include "bench/scale/EngineWorkload.h"
#include "bench/scale/PeerWorkload.h"
#include "bench/scale/PrefsWorkload.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Command line settings. Parse fills in the peer's project folder and the scratch directory, which
// the engine, peer and preference runs share.
struct Options {
    std::vector<int> sizes{1000, 10000, 100000};
    int frames = 0; // 0: by size
    bool peer = true;
    bool prefs = true;
    bool quick = false;
    Bench::PeerSetup setup;
};

// Splits at commas: "1000,10000" gives 1000 from the first four characters, then start moves to 5
// and the rest gives 10000. A trailing comma adds nothing, because start then equals the text's
// length and the loop ends.
std::vector<int> ParseSizes(const std::string& text) {
    std::vector<int> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t comma = text.find(',', start);
        // With no comma left, the count is far past the end and substr stops at the end of the
        // text.
        out.push_back(std::stoi(text.substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Returns false for an argument it does not know, or when no scratch directory can be made; main
// then exits with status 2 before anything is measured.
bool Parse(int argc, char** argv, Options& o) {
    o.setup.project = std::filesystem::path(PLACER_SOURCE_DIR) / "bench" / "peer" / "engine";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last fails its test and falls through to the
        // unknown argument message.
        const bool hasValue = i + 1 < argc;
        if (a == "--sizes" && hasValue)
            o.sizes = ParseSizes(argv[++i]);
        else if (a == "--frames" && hasValue)
            o.frames = std::stoi(argv[++i]);
        else if (a == "--peer" && hasValue)
            o.setup.program = argv[++i];
        else if (a == "--no-peer")
            o.peer = false;
        else if (a == "--no-prefs")
            o.prefs = false;
        else if (a == "--quick")
            o.quick = true;
        else if (a == "--scratch" && hasValue)
            o.setup.scratch = argv[++i];
        else {
            std::fprintf(stderr, "placer_scale: unknown argument %s\n", a.c_str());
            return false;
        }
    }
    if (o.setup.scratch.empty()) {
        // mkdtemp writes the unique name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/placer-scale-XXXXXX";
        if (!mkdtemp(pattern)) return false;
        o.setup.scratch = pattern;
    }
    std::filesystem::create_directories(o.setup.scratch);
    return true;
}

// Fewer frames for larger scenes, to keep the total work near 10,000,000 object updates. 1,000
// objects would give 10,000 frames, cut to 2,000; 10,000 give 1,000; 100,000 would give 100,
// raised to 300 so that the p99 still has samples above it.
int FramesFor(const Options& o, int objects) {
    if (o.frames > 0) return o.frames;
    const int byCost = 10'000'000 / std::max(1, objects);
    return std::clamp(byCost, 300, 2000);
}

// More decimals for smaller times, so short ones keep useful digits: 0.05 prints as 0.0500,
// 3.14159 as 3.142 and 25 as 25.0.
std::string Ms(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, v < 0.1 ? "%.4f" : v < 10 ? "%.3f" : "%.1f", v);
    return buffer;
}

// A dash when either figure is zero or negative, which also keeps a zero denominator out of the
// division. 30 over 4 prints as 7.5×.
std::string Ratio(double num, double den) {
    if (den <= 0 || num <= 0) return "-";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f×", num / den);
    return buffer;
}

void Row(const std::vector<std::string>& cells) {
    std::string line = "|";
    for (const auto& c : cells)
        line += " " + c + " |";
    std::printf("%s\n", line.c_str());
}

// Markdown needs the rule row under the titles, with as many cells as there are columns, before it
// reads the lines as a table.
void Header(const std::vector<std::string>& cells) {
    Row(cells);
    std::vector<std::string> rule(cells.size(), "---");
    Row(rule);
}

// Pairs the two lists by index, so they must be equally long and in the same order of sizes; main
// adds one entry to each per size. A peer entry that is not ok shows dashes.
void PrintFrames(const std::vector<Bench::FrameFigures>& ours, const std::vector<Bench::FrameFigures>& peer) {
    std::printf("\n### Frame (ms; peer / ours is how many times faster ours is)\n\n");
    Header({"objects", "frames", "ours median", "ours p99", "peer median", "peer p99", "peer / ours (median)",
            "peer / ours (p99)", "ours ×10 N"});
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const auto& o = ours[i];
        const auto& p = peer[i];
        // The last column divides this row's median by the row above. It is growth for ten times
        // the objects only when the sizes go up tenfold, as the defaults do; the first row has
        // nothing to compare with.
        Row({std::to_string(o.objects), std::to_string(o.frames), Ms(o.frameMedianMs), Ms(o.frameP99Ms),
             p.ok ? Ms(p.frameMedianMs) : "-", p.ok ? Ms(p.frameP99Ms) : "-",
             p.ok ? Ratio(p.frameMedianMs, o.frameMedianMs) : "-",
             p.ok ? Ratio(p.frameP99Ms, o.frameP99Ms) : "-",
             i > 0 ? Ratio(o.frameMedianMs, ours[i - 1].frameMedianMs) : "-"});
    }
    std::printf("\n### Load and unload (ms)\n\n");
    Header({"objects", "ours load", "peer load", "peer / ours", "ours unload", "peer unload", "peer / ours",
            "ours load ×10 N", "ours unload ×10 N"});
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const auto& o = ours[i];
        const auto& p = peer[i];
        Row({std::to_string(o.objects), Ms(o.loadMs), p.ok ? Ms(p.loadMs) : "-",
             p.ok ? Ratio(p.loadMs, o.loadMs) : "-", Ms(o.unloadMs), p.ok ? Ms(p.unloadMs) : "-",
             p.ok ? Ratio(p.unloadMs, o.unloadMs) : "-", i > 0 ? Ratio(o.loadMs, ours[i - 1].loadMs) : "-",
             i > 0 ? Ratio(o.unloadMs, ours[i - 1].unloadMs) : "-"});
    }
    // A peer switched off by --no-peer has ok false and an empty error, so it gets dashes but no
    // message here.
    for (const auto& p : peer)
        if (!p.ok && !p.error.empty()) std::printf("\npeer at %d objects: %s\n", p.objects, p.error.c_str());
}

// Formats the store's figures as three tables and one line of text. A negative open time is the
// mark RunPrefs and FullSpeed set when the reopened store lacked the last written value, so it is
// printed as words and not as a time.
void PrintPrefs(const Bench::PrefsFigures& f) {
    std::printf("\n### Preference store: commit cost (µs)\n\n");
    Header({"changed keys", "p50", "p99"});
    char a[32], b[32];
    for (const auto& c : f.commits) {
        std::snprintf(a, sizeof a, "%.1f", c.p50Us);
        std::snprintf(b, sizeof b, "%.1f", c.p99Us);
        Row({std::to_string(c.keys), a, b});
    }
    std::printf("\n### Preference store: a value written every frame\n\n");
    Header({"frames", "worst frame (ms)", "p99 frame (ms)", "frames over 1 ms", "log (MB)", "Save (ms)"});
    for (const auto& p : f.plays) {
        char log[32];
        std::snprintf(log, sizeof log, "%.2f", p.logMb);
        Row({std::to_string(p.frames), Ms(p.worstFrameMs), Ms(p.p99FrameMs), std::to_string(p.framesOver1Ms),
             log, Ms(p.saveMs)});
    }
    char log[32];
    std::snprintf(log, sizeof log, "%.2f", f.logAfterKillMb);
    // The string from Ms is a temporary, but it lives until the printf call ends, so its c_str()
    // is good for the call.
    std::printf("\nOpen after kill -9 at frame %d (log %s MB): %s ms\n", f.killFrames, log,
                f.openAfterKillMs < 0 ? "lost writes!" : Ms(f.openAfterKillMs).c_str());

    const Bench::FullSpeedFigures& s = f.fullSpeed;
    std::printf("\n### Preference store: %d frames back to back, %d keys a frame (goal: log under 8 MB, "
                "open after kill under 5 ms)\n\n",
                s.frames, s.keys);
    Header({"worst frame (ms)", "largest log (MB)", "Save (ms)", "log after Save (MB)", "log at kill (MB)",
            "open after kill (ms)"});
    char largest[32], saved[32], killed[32];
    std::snprintf(largest, sizeof largest, "%.2f", s.largestLogMb);
    std::snprintf(saved, sizeof saved, "%.2f", s.logAfterSaveMb);
    std::snprintf(killed, sizeof killed, "%.2f", s.logAfterKillMb);
    Row({Ms(s.worstFrameMs), largest, Ms(s.saveMs), saved, killed,
         s.openAfterKillMs < 0 ? "lost writes!" : Ms(s.openAfterKillMs)});
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return 2;
    std::vector<Bench::FrameFigures> ours, peer;
    // Ours and the peer alternate at each size, so both see the machine in the same state.
    for (int n : o.sizes) {
        const int frames = FramesFor(o, n);
        // Progress and errors go to stderr, which leaves stdout holding just the Markdown.
        std::fprintf(stderr, "placer_scale: %d objects, %d frames\n", n, frames);
        ours.push_back(Bench::RunEngine(n, frames, o.setup.scratch));
        if (!ours.back().ok) std::fprintf(stderr, "placer_scale: ours: %s\n", ours.back().error.c_str());
        // With no peer a default entry still goes in, to keep both lists the same length for
        // PrintFrames.
        peer.push_back(o.peer ? Bench::RunPeer(o.setup, n, frames) : Bench::FrameFigures{});
    }
    std::printf("## Scaling benchmark\n");
    PrintFrames(ours, peer);
    if (o.prefs) {
        std::fprintf(stderr, "placer_scale: preference store\n");
        // At 60 frames a second, 36,000 frames are ten minutes of play and 216,000 are an hour;
        // --quick leaves the hour out.
        const std::vector<int> plays = o.quick ? std::vector<int>{36'000} : std::vector<int>{36'000, 216'000};
        PrintPrefs(Bench::RunPrefs(o.setup.scratch, plays, 36'000));
    }
    std::error_code ec;
    // The error_code form does not throw, so a failed cleanup cannot spoil a run whose tables are
    // already printed.
    std::filesystem::remove_all(o.setup.scratch, ec);
    return 0;
}
