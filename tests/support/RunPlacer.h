#pragma once
// Runs the placer binary for end-to-end tests and collects its exit status and output.
#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Testing {

struct PlacerRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// The binary is found through PLACER_BIN_DIR (set by CTest). Arguments are passed as they are, with
// no shell in between.
PlacerRun RunPlacer(const std::vector<std::string>& args);
// placer with no display at all, so that screenshots go through SDL's offscreen driver and Mesa's
// software renderer; `env` adds NAME=VALUE settings. The GL libraries keep allocations until exit
// that a leak checker would call ours; the game's own leaks are checked by the headless runs.
PlacerRun RunPlacerOffscreen(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
// Any program, found on PATH when `program` has no slash; the display is left as it is.
PlacerRun RunProgram(const std::string& program, const std::vector<std::string>& args);
std::string PlacerBinary();
// Where `xvfb-run -a -n` starts looking for a free display: apart per test process, since two runs
// of `xvfb-run -a` started together both take the first free number and one of them fails.
std::string VirtualDisplayStart();

std::string ReadFile(const std::filesystem::path& path);
// The file's lines, without their line ends (none for a missing file).
std::vector<std::string> ReadLines(const std::filesystem::path& path);

} // namespace Engine::Testing
