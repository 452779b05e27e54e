/*
 * Starts a child process with fork and execvp, collects what it prints through one pipe, and turns
 * the way it ended into a single exit code. RunPlacer and RunProgram are thin fronts of Run;
 * RunPlacerOffscreen goes through RunProgram with env as the program, which sets up the
 * environment before starting placer. A call blocks until the pipe reaches its end and the child
 * has been reaped, so a run's output is complete when it returns.
 */
#include "tests/support/RunPlacer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine::Testing {

// The remainder keeps the number between 100 and 899: process 12345 gives 100 + 345 = 445.
std::string VirtualDisplayStart() {
    return std::to_string(100 + getpid() % 800);
}

std::string PlacerBinary() {
    // CTest says where the binary is; run by hand, it sits in the build tree beside tests/.
    const char* dir = std::getenv("PLACER_BIN_DIR");
    // By hand, a test at build/tests/x leads to build/app/placer, through the folder two levels up
    // from the executable.
    return dir ? std::string(dir) + "/placer"
               : (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" /
                  "placer")
                     .string();
}

namespace {
PlacerRun Run(const std::string& program, const std::vector<std::string>& args, bool headlessDisplay) {
    PlacerRun run;
    int pipeFds[2];
    // The run keeps its initial exit code of -1, which no finished child can give.
    if (pipe(pipeFds) != 0) return run;
    const pid_t pid = fork();
    if (pid < 0) {
        // No process (none to spare, or none at all under WebAssembly): a failure, never exit 0.
        run.output = program + ": cannot start: fork: " + std::strerror(errno);
        close(pipeFds[0]);
        close(pipeFds[1]);
        return run;
    }
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        // These pointers borrow the strings of program and args, which live until execvp replaces
        // the process; the closing null ends the list.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (headlessDisplay) {
            // No display for tests, whatever the developer's session has.
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        execvp(program.c_str(), argv.data());
        // Reached only if execvp failed. 127 is the shell's code for a command not found, and
        // _exit skips the exit handlers and buffers copied from the parent.
        _exit(127);
    }
    // The parent must drop its own write end, or read would never report the end of the output.
    close(pipeFds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        run.output += program + ": lost: waitpid: " + std::strerror(errno);
        return run;
    }
    // A child killed by a signal gets 128 plus its number, as in a shell: SIGABRT, 6, gives 134.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}
} // namespace

PlacerRun RunPlacer(const std::vector<std::string>& args) {
    return Run(PlacerBinary(), args, true);
}

PlacerRun RunProgram(const std::string& program, const std::vector<std::string>& args) {
    return Run(program, args, false);
}

PlacerRun RunPlacerOffscreen(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    // Each -u removes a variable. Settings must come before the program name, and those of the
    // caller follow the defaults, so they win for the same name.
    std::vector<std::string> all{"-u",
                                 "DISPLAY",
                                 "-u",
                                 "WAYLAND_DISPLAY",
                                 "-u",
                                 "SDL_VIDEODRIVER",
                                 "MESA_SHADER_CACHE_DISABLE=true",
                                 "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
    all.insert(all.end(), env.begin(), env.end());
    all.push_back(PlacerBinary());
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram("env", all);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace Engine::Testing
