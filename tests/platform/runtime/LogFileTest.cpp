/*
 * Checks how the log file rolls over at its size limit and what is kept afterwards. The Debug
 * settings are shared by the whole process, so each test detaches the file and restores the limit
 * and stderr before its final checks.
 */
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;
using namespace Engine::Testing;

TEST(LogFile, AFullLogIsKeptAsThePreviousFileAndWritingGoesOnInAFreshOne) {
    TempAssets dir;
    const auto path = dir.Root() / "log.txt";
    Debug::SetStderrEnabled(false);
    Debug::SetLogFileLimit(40); // "log line N\n" is 11 bytes: three lines a file
    ASSERT_TRUE(Debug::SetLogFile(path, true));
    for (int i = 1; i <= 7; ++i)
        Debug::Log("line " + std::to_string(i));
    Debug::SetLogFile({});
    Debug::SetLogFileLimit(Debug::kDefaultLogFileLimit);
    Debug::SetStderrEnabled(true);

    EXPECT_EQ(Debug::PreviousLogFile(path), dir.Root() / "log.1.txt");
    EXPECT_EQ(ReadLines(dir.Root() / "log.1.txt"),
              (std::vector<std::string>{"log line 4", "log line 5", "log line 6"}));
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{"log line 7"}));
    EXPECT_LE(std::filesystem::file_size(path), 40u);
}

TEST(LogFile, AnAppendedLogCountsWhatTheFileAlreadyHolds) {
    TempAssets dir;
    // The file starts with 36 bytes, and "log next" with its newline adds 9. That makes 45, over
    // the limit of 40, so the old content moves away first.
    const auto path = dir.Write("log.txt", std::string(35, 'x') + "\n");
    Debug::SetStderrEnabled(false);
    Debug::SetLogFileLimit(40);
    ASSERT_TRUE(Debug::SetLogFile(path, false));
    Debug::Log("next");
    Debug::SetLogFile({});
    Debug::SetLogFileLimit(Debug::kDefaultLogFileLimit);
    Debug::SetStderrEnabled(true);
    EXPECT_EQ(ReadLines(dir.Root() / "log.1.txt"), (std::vector<std::string>{std::string(35, 'x')}));
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{"log next"}));
}
