/*
 * Runs another program as a child and turns what it prints into key and value pairs. The arguments
 * and a filtered environment are built first, then the child is spawned with its standard output
 * on a pipe. The parent reads that pipe to its end, collects the child's exit and only then parses
 * the text. Failures to make the pipe, start the program or find a result line come back in the
 * error field.
 */
#include "bench/common/PeerProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <vector>

extern char** environ;

namespace Bench {

PeerLine RunPeerProcess(const PeerCommand& command) {
    PeerLine result;
    const std::filesystem::path home = command.scratch / "peer-home";
    std::filesystem::create_directories(home);

    // Spawned directly (no shell), so no path can change the command.
    std::vector<std::string> args = {command.program,
                                     "--path",
                                     command.project.string(),
                                     "--fixed-fps",
                                     std::to_string(command.fixedFps),
                                     "-s",
                                     "bench.gd",
                                     "--bench-n=" + std::to_string(command.count),
                                     "--bench-frames=" + std::to_string(command.frames)};
    // The peer writes settings and logs under HOME; keep them out of the user's.
    std::vector<std::string> env;
    // Entries for HOME and anything starting with XDG_ are dropped before the new ones are added,
    // so no name appears twice with the user's value first.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_", 0) != 0) env.push_back(entry);
    }
    env.push_back("HOME=" + home.string());
    for (const char* xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        env.push_back(std::string(xdg) + "=" + (home / xdg).string());
    // These hold pointers into the strings of args and env, so neither vector may change from here
    // until the spawn. Both lists must end in a null pointer.
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) {
        result.error = "no pipe for the peer's output";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, command.program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or the read loop below would never see the end
    // of the output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        result.error = command.program + " could not be started (bash scripts/setup.sh installs it)";
        return result;
    }
    std::string output;
    char buffer[4096];
    // Reading comes before waitpid: a child that filled the pipe with nobody reading would block
    // and never exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    std::istringstream lines(output);
    // Other output is skipped, and each PEER line replaces the figures of the one before. From
    // "PEER found=3" the first word has no equals sign and is passed over, and the second gives
    // found -> 3.
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("PEER ", 0) != 0) continue;
        result.figures.clear();
        std::istringstream words(line);
        for (std::string w; words >> w;)
            if (const auto eq = w.find('='); eq != std::string::npos)
                result.figures[w.substr(0, eq)] = w.substr(eq + 1);
        result.ok = true;
    }
    if (!result.ok) result.error = "the peer printed no figures (exit status " + std::to_string(status) + ")";
    return result;
}

} // namespace Bench
