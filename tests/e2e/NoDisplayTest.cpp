#include "tests/support/RunPlacer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace Engine::Testing;

// The play command on a machine with no display: SDL's offscreen stand-in driver must not be taken
// for a screen, or the game would run windowed into nothing, forever.
TEST(Runner, WithNoDisplayThePlainCommandRunsHeadlessAndSaysSo) {
    const auto dir = std::filesystem::temp_directory_path() / ("placer-nodisplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const PlacerRun run = RunPlacer({"--data-dir", dir.string()});
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no display found; running headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ran 600 frames"), std::string::npos) << run.output;
}
