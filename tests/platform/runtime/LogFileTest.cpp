/*
 * Exercises the process-wide log through real files: when buffered lines reach the disk, when a
 * full file is set aside, and which paths are refused. SetLogFile opens a file, and an empty path
 * closes it, which also writes the lines still waiting. The limit, the open file and the stderr
 * switch outlast a single test, so tests put back what they changed before they end.
 */
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // This is 36 bytes with the newline. "log next" and its newline add 9, and 45 is over 40, so
    // the old content must move aside first. A count starting at zero would leave both in one
    // file.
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

namespace {
// Quiet, on a file of its own, with the default limit; closes it again at the end.
struct LogTo {
    explicit LogTo(const std::filesystem::path& path) {
        Debug::SetStderrEnabled(false);
        ok = Debug::SetLogFile(path, true);
    }
    ~LogTo() {
        Debug::SetLogFile({});
        Debug::SetStderrEnabled(true);
    }
    bool ok = false;
};
} // namespace

TEST(LogFile, LinesWaitForTheEndOfTheFrameAndAnErrorIsWrittenAtOnce) {
    TempAssets dir;
    const auto path = dir.Root() / "log.txt";
    {
        LogTo log(path);
        ASSERT_TRUE(log.ok);
        Debug::Log("first");
        Debug::LogWarning("second");
        EXPECT_TRUE(ReadLines(path).empty()) << "written per line";
        Debug::Flush();
        EXPECT_EQ(ReadLines(path), (std::vector<std::string>{"log first", "warning second"}));
        Debug::Log("third");
        // The error takes the waiting "third" to the file ahead of itself, so the order of the
        // calls is kept.
        Debug::LogError("fourth");
        EXPECT_EQ(ReadLines(path),
                  (std::vector<std::string>{"log first", "warning second", "log third", "error fourth"}));
        Debug::Log("fifth");
    }
    EXPECT_EQ(ReadLines(path).back(), "log fifth") << "closing writes what is left";
}

TEST(LogFile, ManyLinesInOneFrameAreAllKeptInOrder) {
    TempAssets dir;
    const auto path = dir.Root() / "log.txt";
    {
        LogTo log(path);
        ASSERT_TRUE(log.ok);
        // Everything logged here comes to 388,905 bytes. The default limit must leave room for
        // that, or the early lines would move to the previous file.
        for (int i = 0; i < 20000; ++i) // far more than the buffer holds
            Debug::Log("line " + std::to_string(i));
        Debug::Log(std::string(100000, 'x')); // one line longer than the buffer
        Debug::Log("after");
    }
    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 20002u);
    for (int i = 0; i < 20000; i += 997)
        EXPECT_EQ(lines[static_cast<std::size_t>(i)], "log line " + std::to_string(i));
    EXPECT_EQ(lines[20000].size(), 100004u);
    EXPECT_EQ(lines[20001], "log after");
}

TEST(LogFile, ANamedPipeOrADeviceIsRefusedAsTheLogWithoutBlocking) {
    TempAssets dir;
    const auto pipe = dir.Root() / "log.txt";
    // Opening a named pipe for writing normally waits for a reader, and none exists here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {pipe, std::filesystem::path("/dev/null")}) {
        SCOPED_TRACE(path.string());
        LogTo log(path);
        EXPECT_FALSE(log.ok);
        Debug::Log("goes nowhere");
    }
}

TEST(LogFile, WhatTheBufferHoldsIsWrittenWhenTheProcessDiesOfASignal) {
    TempAssets dir;
    for (int signal : {SIGABRT, SIGTERM, SIGSEGV}) {
        SCOPED_TRACE(signal);
        const auto path = dir.Root() / ("log-" + std::to_string(signal) + ".txt");
        // The signal has to end a whole process, so a child takes it and the test reads the file
        // afterwards.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Debug::SetStderrEnabled(false);
            if (!Debug::SetLogFile(path, true)) _exit(10);
            Debug::FlushOnFatalSignals();
            // An ordinary line waits in the buffer, and no flush or close follows, so only the
            // signal handling can put it in the file.
            Debug::Log("written before the crash");
            ::raise(signal);
            _exit(11); // the signal should not come back here
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Killed by the signal (or, under a sanitizer, ended by its report), never back in the code.
        EXPECT_FALSE(WIFEXITED(status) && (WEXITSTATUS(status) == 10 || WEXITSTATUS(status) == 11))
            << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(ReadLines(path), (std::vector<std::string>{"log written before the crash"}));
    }
}
