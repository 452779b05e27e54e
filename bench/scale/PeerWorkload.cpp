#include "bench/scale/PeerWorkload.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

extern char** environ;

namespace Bench {

namespace {

// "PEER n=1000 frames=600 load_ms=1.2 ..." -> key -> value.
std::map<std::string, std::string> ParseLine(const std::string& line) {
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        if (const auto eq = word.find('='); eq != std::string::npos)
            out[word.substr(0, eq)] = word.substr(eq + 1);
    return out;
}

} // namespace

FrameFigures RunPeer(const PeerSetup& setup, int objects, int frames) {
    FrameFigures f;
    f.objects = objects;
    const std::string home = (setup.scratch / "peer-home").string();
    std::filesystem::create_directories(home);

    // Spawned directly (no shell), so no path can change the command.
    std::vector<std::string> args = {setup.program,
                                     "--path",
                                     setup.project.string(),
                                     "--fixed-fps",
                                     "60",
                                     "-s",
                                     "bench.gd",
                                     "--bench-n=" + std::to_string(objects),
                                     "--bench-frames=" + std::to_string(frames)};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("HOME=", 0) && entry.rfind("XDG_", 0)) env.push_back(entry);
    }
    env.push_back("HOME=" + home);
    for (const char* xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        env.push_back(std::string(xdg) + "=" + home + "/" + xdg);
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        f.error = "no pipe";
        return f;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, setup.program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        f.error = setup.program + " could not be started (bash scripts/setup.sh installs it)";
        return f;
    }
    std::string output;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("PEER ", 0) != 0) continue;
        auto v = ParseLine(line);
        f.frames = std::stoi(v["frames"]);
        f.loadMs = std::stod(v["load_ms"]);
        f.frameMedianMs = std::stod(v["median_ms"]);
        f.frameP99Ms = std::stod(v["p99_ms"]);
        f.unloadMs = std::stod(v["unload_ms"]);
        f.ok = true;
    }
    if (!f.ok) f.error = "the peer printed no figures (exit status " + std::to_string(status) + ")";
    return f;
}

} // namespace Bench
