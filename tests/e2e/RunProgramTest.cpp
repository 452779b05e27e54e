#include "tests/support/RunPlacer.h"

#include <gtest/gtest.h>

using namespace Engine::Testing;

// A run that never started must not pass for one that ended well: a test expecting a refusal
// (a non-zero exit) or a clean run would otherwise read exit 0 from a process that never was.
TEST(RunProgram, AProgramThatCannotStartIsNeverASuccess) {
    const PlacerRun missing = RunProgram("/nonexistent/placer-test-program", {});
    EXPECT_NE(missing.exitCode, 0) << missing.output;
#ifdef __EMSCRIPTEN__
    // One process and no fork: even a program that exists cannot start.
    const PlacerRun run = RunProgram("true", {});
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_NE(run.output.find("true: cannot start: fork"), std::string::npos) << run.output;
#else
    EXPECT_EQ(missing.exitCode, 127) << "exec failed in the child";
    EXPECT_EQ(RunProgram("true", {}).exitCode, 0);
    EXPECT_EQ(RunProgram("false", {}).exitCode, 1);
#endif
}
