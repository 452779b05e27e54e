/*
 * Starts the game's binary as a child process with different command lines and judges it from
 * outside, by its exit status, its combined output and the files it leaves in its data folder.
 * Status 0 is a finished run, 1 stands for bad data or files that cannot be used, 2 for a bad
 * command line and 3 for a data folder held by another run. Most tests follow one path: make a
 * TempDir, put fixtures in it, run to the end, then read the results. Two reach into the program's
 * own code instead, for its flag table and its input script parser.
 */
#include "tests/support/RunPlacer.h"
#include "tests/support/TestWorld.h"

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iterator>
#include <sstream>
#include <thread>

using namespace Engine;
using namespace Engine::Testing;

namespace {
// A scratch folder that lives as long as the object, so it also goes when a failed ASSERT returns
// early from a test. The process id keeps parallel test processes apart and the object's address
// keeps apart the folders alive at once in one process.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path =
            std::filesystem::temp_directory_path() / ("placer-e2e-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // An address and a process id can both come round again, so anything left under the same
        // name is cleared before the folder is made.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};
} // namespace

TEST(Runner, HeadlessRunWritesItsDataDirectory) {
    TempDir dir;
    // With no --fps given a second is 60 frames, so 600 frames must be reported as 10 s.
    const PlacerRun run = RunPlacer({"--headless", "--frames", "600", "--data-dir", dir.path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 600 frames (10 s of game time)"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "log.txt"));
    PreferenceStore store(dir.path / "prefs.sqlite");
    EXPECT_FALSE(store.MovedAsidePath()) << "the run left a store that opens cleanly";
}

TEST(Runner, BadCommandLinesExitWithStatusTwoAndOneLine) {
    // Each row fails in its own way. For example, 2026-02-30 has the right form but is no day of
    // the calendar, 1e39 is beyond the largest float (about 3.4e38), and --headless is given a
    // value though it takes none.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "ten"},
        {"--bogus"},
        {"--seed"},
        {"--fps", "0"},
        {"--start-time", "yesterday"},
        {"--window", "100"},
        {"--headless=yes"},
        {"--start-time", "2026-02-30"},
        {"--safe-area", "1e39,0,100,100"},
        {"--safe-area", "0,0,-1,100"},
        {"--safe-area", "0,0,100,20000"},
    };
    for (const auto& args : cases) {
        const PlacerRun run = RunPlacer(args);
        EXPECT_EQ(run.exitCode, 2) << args[0] << ": " << run.output;
        // Exactly one newline means one line of explanation, with no usage text or log lines
        // around it.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

TEST(Runner, HelpListsEveryFlag) {
    const PlacerRun run = RunPlacer({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // An empty table would let the loop below pass without checking anything.
    ASSERT_GT(Placer::Flags().size(), 10u);
    // Each flag of the table on a line of its own: the name, its value's name and its help text.
    for (const Placer::FlagDef& flag : Placer::Flags()) {
        const std::string usage = flag.name + (flag.valueName.empty() ? "" : " " + flag.valueName);
        // The newline and two spaces tie the match to the start of a line, and the trailing space
        // ends the name there, so a flag cannot be found as the beginning of a longer one.
        const auto line = run.output.find("\n  " + usage + " ");
        ASSERT_NE(line, std::string::npos) << usage << " in:\n" << run.output;
        // `line` is the position of the newline before the flag, so the search for the end starts
        // one further on; from `line` itself it would find that same newline and leave an empty
        // text.
        const auto end = run.output.find('\n', line + 1);
        EXPECT_NE(run.output.substr(line, end - line).find(flag.help), std::string::npos) << flag.name;
    }
}

TEST(Runner, AMalformedInputScriptIsBadDataNamingFileAndLine) {
    TempDir dir;
    const auto script = dir.path / "moves.txt";
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // child reads it. The first line is valid, which makes the expected number 2 rather than 1.
    std::ofstream(script) << "0.1 down 10 10\n0.2 wiggle 3 3\n";
    const PlacerRun run = RunPlacer(
        {"--headless", "--frames", "5", "--data-dir", dir.path.string(), "--input", script.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("moves.txt:2: unknown event 'wiggle'"), std::string::npos) << run.output;
}

TEST(Runner, AnUnknownKeyNameInAnInputScriptStopsTheRunNamingFileAndLine) {
    TempDir dir;
    const auto script = dir.path / "keys.txt";
    // Five frames last about 0.08 s, so the bad event at 0.3 would never come due. The run can
    // only refuse it by checking the whole script beforehand.
    std::ofstream(script) << "0.1 key w down\n0.2 key w up\n0.3 key notakey down\n";
    const PlacerRun run = RunPlacer(
        {"--headless", "--frames", "5", "--data-dir", dir.path.string(), "--input", script.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("keys.txt:3: unknown key 'notakey'"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ran 5 frames"), std::string::npos) << "refused before the first frame";
}

TEST(InputScript, KeyNamesAreThoseThePlatformReportsInOneWord) {
    Placer::InputScript script;
    std::string error;
    for (const char* key : {"w", "a", "z", "0", "9", "`", "/", "left", "right", "up", "down", "space",
                            "return", "escape", "tab", "backspace", "f1", "f12"}) {
        EXPECT_TRUE(script.Parse(std::string("1 key ") + key + " down\n", "k.txt", error))
            << key << ": " << error;
    }
    // These sit just outside the accepted names: the wrong case, function keys on either side of
    // f1 to f12, and a leading zero.
    for (const char* key : {"notakey", "W", "Left", "f0", "f13", "f01", "shift", "~"}) {
        EXPECT_FALSE(script.Parse(std::string("1 key ") + key + " down\n", "k.txt", error)) << key;
        EXPECT_EQ(error.rfind("k.txt:1: unknown key", 0), 0u) << error;
    }
}

TEST(Runner, FilesAndFoldersThatCannotBeReadStopTheRunNamingThem) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    TempDir dir;
    const std::string data = (dir.path / "data").string();
    // A folder standing where the log file belongs makes opening it fail for any user, root
    // included, which taking away permissions would not.
    std::filesystem::create_directories(dir.path / "taken" / "log.txt");
    const auto pipe = dir.path / "pipe"; // a named pipe with no writer: opened plainly, it blocks
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto big = dir.path / "big.txt";
    // 4 << 20 is 4194304 bytes, exactly 4 MiB, so the extra byte makes this the smallest file over
    // the limit.
    std::ofstream(big) << std::string((4u << 20) + 1, '#');
    const Case cases[] = {
        {{"--assets", "/nonexistent"}, "the assets folder /nonexistent does not exist"},
        {{"--input", dir.path.string()}, dir.path.string() + ": is a directory"},
        {{"--input", "/dev/zero"}, "/dev/zero: is not a regular file"},
        {{"--remote-config", "/dev/zero"}, "/dev/zero: is not a regular file"},
        {{"--input", pipe.string()}, pipe.string() + ": is not a regular file"},
        {{"--input", big.string()}, big.string() + ": larger than 4 MiB"},
        {{"--remote-config", big.string()}, big.string() + ": larger than 4 MiB"},
        {{"--remote-config", pipe.string()}, pipe.string() + ": is not a regular file"},
        {{"--data-dir", (dir.path / "taken").string()},
         "cannot write the log " + (dir.path / "taken" / "log.txt").string()},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "1", "--data-dir", data};
        // The case's arguments go last on purpose: the final case gives --data-dir a second time
        // and relies on the later value winning.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const PlacerRun run = RunPlacer(args);
        EXPECT_EQ(run.exitCode, 1) << c.args[0] << ": " << run.output;
        EXPECT_NE(run.output.find("placer: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

TEST(Runner, APipeLeftAsTheKeptRemoteConfigurationIsIgnoredNamingIt) {
    TempDir dir;
    const auto kept = dir.path / "remote-config.json";
    ASSERT_EQ(::mkfifo(kept.c_str(), 0600), 0);
    // 90 frames are 1.5 s of game time, enough to pass the fetch at one second that puts a regular
    // file in the pipe's place.
    const PlacerRun run = RunPlacer({"--headless", "--frames", "90", "--data-dir", dir.path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(
        run.output.find("Remote configuration cache ignored: " + kept.string() + ": is not a regular file"),
        std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(kept))
        << "the fetch after a second replaced it with the file";
}

TEST(Runner, ASecondRunOnADataFolderInUseSaysSoAndExitsWithStatusThree) {
    TempDir dir;
    const auto lockFile = dir.path / "placer.lock";
    // The first run plays on (far longer than the test) until it is killed.
    const std::string binary = PlacerBinary();
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(binary.c_str(), binary.c_str(), "--headless", "--seconds", "1000000", "--data-dir",
              dir.path.c_str(), static_cast<char*>(nullptr));
        // Reached only if exec failed. _exit skips destructors and exit handlers; leaving the
        // child any other way could remove the parent's TempDir or carry on with the tests in a
        // second process.
        _exit(127);
    }
    const std::string firstPid = std::to_string(first);
    std::string holder;
    // Waits at most about 10 s (1000 times 10 ms). A lock file that is missing or half written
    // just reads as a different text and is tried again; comparing with the newline included means
    // a partly written number is not taken for the whole.
    for (int i = 0; i < 1000 && holder != firstPid + "\n"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(lockFile);
        holder.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(holder, firstPid + "\n") << "the first run took the folder";
    // It is playing once its first frames' lines reach its log.
    const auto logSize = [&] {
        // The error_code form does not throw while the log does not exist yet; that counts as size
        // 0, so the wait goes on.
        std::error_code ec;
        const auto size = std::filesystem::file_size(dir.path / "log.txt", ec);
        return ec ? 0 : size;
    };
    for (int i = 0; i < 1000 && logSize() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto logBefore = logSize();
    ASSERT_GT(logBefore, 0u) << "the first run writes its log";

    const PlacerRun second = RunPlacer({"--headless", "--frames", "5", "--data-dir", dir.path.string()});
    EXPECT_EQ(second.exitCode, 3) << second.output;
    EXPECT_NE(second.output.find("placer: the data folder " + dir.path.string() +
                                 " is in use by another run (process " + firstPid + ")"),
              std::string::npos)
        << second.output;
    EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
    // The first run is still writing, so its log may have grown but must not have shrunk, as it
    // would if the second run had started the file afresh.
    EXPECT_GE(logSize(), logBefore) << "the second run left the first one's log alone";

    // SIGKILL cannot be caught, so the first run gets no chance to tidy up. Waiting for it before
    // the next run matters because kill returns before the process is necessarily gone.
    kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    // A killed run lets go of the folder at once.
    const PlacerRun after = RunPlacer({"--headless", "--frames", "5", "--data-dir", dir.path.string()});
    EXPECT_EQ(after.exitCode, 0) << after.output;
}

namespace {
// The newline that ends the text adds no empty line: "a\nb\n" gives two lines, and an empty text
// gives none.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
// Counts lines equal to `line` as a whole, not lines that merely contain it.
std::size_t CountLines(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}
} // namespace

TEST(Runner, TheTerminalShowsWarningsErrorsAndTheRunnersLinesAndLogTxtKeepsEveryLine) {
    TempDir dir;
    const std::string noAds = "log Advertisement configuration not present";
    const PlacerRun quiet = RunPlacer({"--headless", "--frames", "120", "--data-dir", dir.path.string()});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    for (const std::string& line : SplitLines(quiet.output)) {
        // Log lines start with their level, so an ordinary one, starting with "log ", fails this
        // check.
        const bool shown =
            line.rfind("placer: ", 0) == 0 || line.rfind("warning ", 0) == 0 || line.rfind("error ", 0) == 0;
        EXPECT_TRUE(shown) << "'" << line << "' on the terminal";
    }
    const std::vector<std::string> log = ReadLines(dir.path / "log.txt");
    EXPECT_GE(CountLines(log, noAds), 1u) << "the ads layer's missing adapter is in log.txt";
    // Five paths write that line; polled every frame, each says it once.
    EXPECT_LE(CountLines(log, noAds), 5u) << "said again in later frames";

    const PlacerRun verbose =
        RunPlacer({"--headless", "--verbose", "--frames", "120", "--data-dir", dir.path.string()});
    ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
    const std::vector<std::string> shown = SplitLines(verbose.output);
    const std::vector<std::string> logged = ReadLines(dir.path / "log.txt");
    // This also shows that a run starts log.txt anew: the quiet run left at least one such line in
    // the same folder, and keeping it would make the file's count the higher one.
    EXPECT_EQ(CountLines(shown, noAds), CountLines(logged, noAds));
    // Every line of log.txt is on the terminal too, in the same order.
    std::size_t at = 0;
    // `at` only moves forward, so the terminal may have lines of its own in between but may not
    // change the order. Stepping past each match makes a line logged twice need two lines on the
    // terminal. Only the beginning is compared, so a terminal line may have more after the logged
    // text.
    for (const std::string& line : logged) {
        while (at < shown.size() && shown[at].rfind(line, 0) != 0)
            ++at;
        ASSERT_LT(at, shown.size()) << "'" << line << "' is not on the terminal";
        ++at;
    }
}

TEST(Runner, GameSecondsLimitAndFrameRateAgree) {
    TempDir dir;
    // 2 s at 30 frames a second is 60 frames; had --fps been ignored, the usual 60 a second would
    // give 120.
    const PlacerRun run =
        RunPlacer({"--headless", "--seconds", "2", "--fps", "30", "--data-dir", dir.path.string(),
                   "--start-time", "2026-03-01T08:00:00+01:00", "--seed", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 60 frames"), std::string::npos) << run.output;
}

TEST(Runner, OpensARealWindowUnderAVirtualDisplay) {
    // `command -v` is built into the shell, hence the `sh -c`; it exits non-zero when the tool is
    // not found, and the test is then skipped rather than failed.
    if (RunProgram("sh", {"-c", "command -v xvfb-run"}).exitCode != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    // The display and GL libraries keep allocations of their own until exit, which the leak checker
    // of a sanitizer build would call ours; leaks of the game are checked by the headless runs.
    const PlacerRun run = RunProgram("env", {"ASAN_OPTIONS=detect_leaks=0", "MESA_SHADER_CACHE_DISABLE=true",
                                             "xvfb-run", "-a", "-n", VirtualDisplayStart(), PlacerBinary(),
                                             "--frames", "30", "--data-dir", dir.path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // --headless was not passed, so this message would mean the run had found no display and gone
    // on without a window, which the exit status alone would not show.
    EXPECT_EQ(run.output.find("running headless"), std::string::npos)
        << "a display was there: " << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.sqlite"));
}
