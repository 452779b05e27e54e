/*
 * Runs the whole application headless on the touch demo scene with a scripted set of finger moves,
 * then judges the gestures by the lines left in the log; a second test feeds script text straight
 * to the parser. The run reads its script from, and writes its log to, one temporary directory, so
 * the script must be complete before the runner starts and the log is read only after it has
 * exited. Expected gesture values follow from the coordinates in the script.
 */
#include "tests/support/RunPlacer.h"

#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace Engine::Testing;

namespace {
// Owns the directory for the length of a test: it is emptied on construction, so a log from a
// crashed earlier run with the same process id cannot be read as this one's.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // The process id keeps test processes running side by side out of each other's directory.
        path = std::filesystem::temp_directory_path() / ("placer-touch-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// The numbers after `prefix` on every log line that starts with it.
std::vector<float> Values(const std::string& log, const std::string& prefix) {
    std::vector<float> out;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const auto at = line.find(prefix);
        // The prefix may stand anywhere in the line, so text logged ahead of it does no harm. stof
        // reads one number, ignores what follows it and throws if none is there.
        if (at != std::string::npos) out.push_back(std::stof(line.substr(at + prefix.size())));
    }
    return out;
}
} // namespace

// Two fingers from an input script through the runner: the touch demo's handler is in two-finger
// mode, so spreading them pinches and swinging one round the other turns; one finger then swipes.
TEST(TouchDemo, TwoFingersFromAScriptPinchAndTurnAndOneFingerSwipes) {
    TempDir dir;
    const auto script = dir.path / "fingers.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the runner opens it.
    std::ofstream(script) << "0.5 down 200 600 finger=0\n"
                             "0.6 down 300 600 finger=1\n"
                             "0.7 move 350 600 finger=1\n" // 100 apart -> 150 -> 200
                             "0.8 move 400 600 finger=1\n"
                             "0.9 move 200 800 finger=1\n" // still 200 apart, a quarter turn
                             "1.0 move 200 700 finger=1\n" // 100 apart
                             "1.2 up finger=1\n"
                             "1.3 up finger=0\n"
                             "2.0 down 470 900\n"
                             "2.1 move 370 900\n"
                             "2.2 move 70 900\n"
                             "2.3 up\n";
    const PlacerRun run = RunPlacer({"--headless", "--scene", "scenes/TouchDemo.json", "--seconds", "3",
                                     "--input", script.string(), "--data-dir", dir.path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadFile(dir.path / "log.txt");

    const std::vector<float> pinches = Values(log, "Pinch Detected! Delta : ");
    ASSERT_EQ(pinches.size(), 3u) << log;
    EXPECT_NEAR(pinches[0], 50, 1e-3);
    EXPECT_NEAR(pinches[1], 50, 1e-3);
    // The quarter turn keeps the fingers 200 apart and so adds no pinch entry; closing from 200 to
    // 100 gives the -100.
    EXPECT_NEAR(pinches[2], -100, 1e-3);
    const std::vector<float> turns = Values(log, "Turn Detected! Delta : ");
    ASSERT_EQ(turns.size(), 1u) << log;
    // Finger 1 goes from the right of finger 0 to straight above it, 90 degrees, so the logged
    // value is about 141.37.
    EXPECT_NEAR(turns[0], 90 * 1.5707964, 1e-2) << "degrees counter-clockwise, scaled by pi/2";

    // The lone finger travels from x 470 to x 70 at one height, hence a length of 400 to the left.
    EXPECT_NE(log.find("Swipe Detected! Direction : LEFT, Angle : 270, Length : 400"), std::string::npos)
        << log;
    // First and last match coincide only when there is a single one; the check above has ruled out
    // none at all.
    EXPECT_EQ(log.find("Swipe Detected!"), log.rfind("Swipe Detected!")) << "two fingers make no swipe\n"
                                                                         << log;
    EXPECT_EQ(log.find("warning"), std::string::npos) << log;
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
}

TEST(TouchDemo, InputScriptsNameTheFingerOfDownMoveAndUp) {
    Placer::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0.5 down 100 200 finger=1\n0.6 move 110 200 finger=9\n0.7 up finger=1\n"
                             "0.8 down 5 5\n0.9 up\n",
                             "ok.txt", error))
        << error;
    std::vector<int> fingers;
    for (const auto& e : script.Events())
        fingers.push_back(e.finger);
    // Finger 9 is the highest number accepted, and it may move without a down before it. Lines
    // that name no finger get 0.
    EXPECT_EQ(fingers, (std::vector<int>{1, 9, 1, 0, 0}));

    struct Bad {
        const char* line;
        const char* error;
    };
    const std::vector<Bad> cases = {
        {"0.5 down 1 1 finger=10", "bad.txt:1: expected finger=<0 to 9>, found 'finger=10'"},
        {"0.5 up finger=-1", "bad.txt:1: expected finger=<0 to 9>, found 'finger=-1'"},
        {"0.5 up finger", "bad.txt:1: expected finger=<0 to 9>, found 'finger'"},
        {"0.5 move 1 1 finger=1 finger=2", "bad.txt:1: unexpected 'finger=2'"},
        {"0.5 tap 1 1 finger=1", "bad.txt:1: unexpected 'finger=1'"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(script.Parse(c.line, "bad.txt", error));
        // rfind from position 0 is a prefix test, so the parser may add more text after the
        // expected part.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
