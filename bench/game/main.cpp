// The game's own workload, headless, through the runner: the real-time factor of location 0 played
// with the gold-chain script and where the frame's time goes (UI, physics, pieces, log, rest); and,
// with --idle-hours H, the frame cost of standing still for H simulated hours on the main menu and in
// location 0, last minute against first. Prints Markdown tables.
#include "app/Runner.h"
#include "platform/base/FrameProfile.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kFps = 60;

struct Options {
    double seconds = 600;
    double idleHours = 0;
    fs::path scratch = fs::temp_directory_path() / "placer_game_bench";
    bool keepOutput = false;
};

std::string Demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// The game's stdout and stderr (the log's mirror) go to a file for the run, as when a test or a
// sweep captures them, rather than to a terminal that would dominate the figure.
class Quiet {
public:
    Quiet(const fs::path& file, bool enabled) {
        if (!enabled) return;
        std::cout.flush();
        std::cerr.flush();
        out_ = dup(1);
        err_ = dup(2);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
    }
    ~Quiet() {
        if (out_ < 0) return;
        std::cout.flush();
        std::cerr.flush();
        dup2(out_, 1);
        dup2(err_, 2);
        close(out_);
        close(err_);
    }

private:
    int out_ = -1, err_ = -1;
};

// One headless run of the game in a fresh data directory; false when the runner failed.
bool Run(const Options& o, const std::string& name, double seconds, const std::string& script,
         Engine::FrameProfile& profile) {
    const fs::path dir = o.scratch / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    std::vector<std::string> args = {"placer", "--headless", "--seconds", std::to_string(seconds),
                                     "--start-time", "2026-01-05T09:00:00Z", "--data-dir", dir.string()};
    if (!script.empty()) {
        args.push_back("--input");
        args.push_back(script);
    }
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    int status = 0;
    Engine::FrameProfile::Install(&profile);
    {
        Quiet quiet(o.scratch / (name + ".out"), !o.keepOutput);
        status = Placer::RunMain(static_cast<int>(argv.size()), argv.data());
    }
    Engine::FrameProfile::Install(nullptr);
    if (status != 0) std::cerr << "game bench: the " << name << " run failed (" << status << ")\n";
    return status == 0;
}

bool StartsWithAny(const std::string& s, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes)
        if (s.rfind(p, 0) == 0) return true;
    return false;
}

enum class Share { UI, Physics, Pieces, Rest };

Share ShareOf(const std::string& type) {
    static const std::initializer_list<const char*> ui = {
        "Engine::UISystem",  "Engine::RectTransform", "Engine::Canvas",    "Engine::Graphic",
        "Engine::Image",     "Engine::Text",          "Engine::Button",    "Engine::Toggle",
        "Engine::Slider",    "Engine::Dropdown",      "Engine::InputField", "Engine::Selectable",
        "Engine::FloatingJoystick"};
    static const std::initializer_list<const char*> physics = {"Engine::PhysicsWorld", "Engine::RigidBody",
                                                               "Engine::Collider", "Engine::PointerContacts"};
    if (StartsWithAny(type, ui)) return Share::UI;
    if (StartsWithAny(type, physics)) return Share::Physics;
    if (type == "Ressource") return Share::Pieces;
    return Share::Rest;
}

// The runner's loop from the end of the first frame to the end of the last, over the frames in it:
// the frame itself and what the loop does around it (the input script, the log's writing out).
std::int64_t LoopNs(const Engine::FrameProfile& p) {
    return p.lastFrameEnd - p.firstFrameEnd;
}
std::int64_t LoopFrames(const Engine::FrameProfile& p) {
    return p.frames > 1 ? p.frames - 1 : 0;
}

double Us(std::int64_t ns, std::int64_t frames) {
    return frames > 0 ? static_cast<double>(ns) / 1000.0 / static_cast<double>(frames) : 0;
}

int GoldChain(const Options& o) {
    const std::string script = std::string(PLACER_SOURCE_DIR) + "/tests/e2e/scripts/GoldChain.txt";
    Engine::FrameProfile plain;
    plain.detailed = false;
    if (!Run(o, "goldchain", o.seconds, script, plain)) return 1;
    Engine::FrameProfile split;
    if (!Run(o, "goldchain_split", o.seconds, script, split)) return 1;

    const double wall = static_cast<double>(LoopNs(plain)) / 1e9;
    const double simulated = static_cast<double>(LoopFrames(plain)) / kFps;
    std::cout << "## Headless game: location 0, gold-chain script, " << o.seconds << " s\n\n";
    std::cout << "| frames | frame mean (us) | real-time factor | one hour of play (s) |\n|---|---|---|---|\n";
    std::printf("| %lld | %.1f | %.0fx | %.2f |\n\n", static_cast<long long>(plain.frames),
                Us(LoopNs(plain), LoopFrames(plain)), wall > 0 ? simulated / wall : 0,
                simulated > 0 ? wall * 3600 / simulated : 0);

    std::int64_t shares[4] = {0, 0, 0, 0};
    std::vector<std::pair<std::int64_t, std::string>> types;
    for (const auto& [type, ns] : split.byType) {
        const std::string name = Demangled(type.name());
        shares[static_cast<int>(ShareOf(name))] += ns;
        types.emplace_back(ns, name);
    }
    const std::int64_t measured = shares[0] + shares[1] + shares[2] + shares[3] + split.logNs;
    // Unattributed: input, clocks, the runner's loop.
    shares[3] += std::max<std::int64_t>(0, LoopNs(split) - measured);
    const double total = static_cast<double>(LoopNs(split));
    const std::int64_t frames = LoopFrames(split);
    auto row = [&](const char* what, std::int64_t ns) {
        std::printf("| %s | %.2f | %.0f %% |\n", what, Us(ns, frames), total > 0 ? 100.0 * ns / total : 0);
    };
    std::cout << "Where the frame goes (a second run, timed per service and per component type; "
                 "the timing adds its own cost to the frame):\n\n";
    std::cout << "| share | us a frame | of the frame |\n|---|---|---|\n";
    row("UI", shares[0]);
    row("physics", shares[1]);
    row("pieces", shares[2]);
    std::printf("| log (%lld lines) | %.2f | %.0f %% |\n", static_cast<long long>(split.logLines),
                Us(split.logNs, frames), total > 0 ? 100.0 * split.logNs / total : 0);
    row("rest", shares[3]);
    row("whole frame", LoopNs(split));
    std::sort(types.rbegin(), types.rend());
    std::cout << "\n| the costliest types | us a frame |\n|---|---|\n";
    for (std::size_t i = 0; i < types.size() && i < 10; ++i)
        std::printf("| %s | %.2f |\n", types[i].second.c_str(), Us(types[i].first, frames));
    std::cout << '\n';
    return 0;
}

// Mean frame time in the first and in the last simulated minute of a run standing still.
bool Idle(const Options& o, const std::string& name, const std::string& script, double& first, double& last) {
    const std::int64_t minute = static_cast<std::int64_t>(60 * kFps);
    const std::int64_t total = static_cast<std::int64_t>(o.idleHours * 3600 * kFps);
    std::int64_t frame = 0, firstNs = 0, lastNs = 0;
    Engine::FrameProfile profile;
    profile.detailed = false;
    std::int64_t previousEnd = 0;
    profile.onFrame = [&](std::int64_t) {
        // From one frame's end to the next: the frame and the runner's loop around it. The first
        // few seconds load the scene; the minute measured starts after them.
        const std::int64_t end = Engine::FrameProfile::Now();
        const std::int64_t ns = end - previousEnd;
        previousEnd = end;
        if (frame >= 5 * kFps && frame < 5 * kFps + minute) firstNs += ns;
        if (frame > 0 && frame >= total - minute) lastNs += ns;
        ++frame;
    };
    if (!Run(o, name, o.idleHours * 3600, script, profile)) return false;
    first = Us(firstNs, minute);
    last = Us(lastNs, minute);
    return true;
}

int IdleRuns(const Options& o) {
    // Location 0 is reached by pressing Play, then nothing more is touched.
    const fs::path play = o.scratch / "play.txt";
    fs::create_directories(o.scratch);
    std::ofstream(play) << "1.0 click MainMenu/Body/Play\n";
    std::cout << "## Standing still for " << o.idleHours << " simulated hours\n\n";
    std::cout << "| where | first minute (us a frame) | last minute (us a frame) | last / first |\n"
                 "|---|---|---|---|\n";
    const std::pair<const char*, std::string> runs[] = {{"main menu", ""}, {"location 0", play.string()}};
    for (const auto& [where, script] : runs) {
        double first = 0, last = 0;
        if (!Idle(o, std::string("idle_") + (script.empty() ? "menu" : "location"), script, first, last)) return 1;
        std::printf("| %s | %.1f | %.1f | %.2f |\n", where, first, last, first > 0 ? last / first : 0);
        std::fflush(stdout);
    }
    std::cout << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "game bench: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--seconds") o.seconds = std::atof(value().c_str());
        else if (a == "--idle-hours") o.idleHours = std::atof(value().c_str());
        else if (a == "--scratch") o.scratch = value();
        else if (a == "--show-output") o.keepOutput = true;
        else {
            std::cerr << "game bench: unknown flag " << a
                      << " (flags: --seconds S, --idle-hours H, --scratch DIR, --show-output)\n";
            return 2;
        }
    }
    if (o.seconds <= 0 || o.idleHours < 0) {
        std::cerr << "game bench: --seconds must be above zero and --idle-hours not below it\n";
        return 2;
    }
    if (int status = GoldChain(o)) return status;
    if (o.idleHours > 0) return IdleRuns(o);
    return 0;
}
