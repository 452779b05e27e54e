/*
 * Runs the player as a separate program on the audio demo scene and judges it by its exit code and
 * log. The test writes timed clicks to a script in a temporary folder, passes that same folder as
 * the data directory, and afterwards searches the log written there for what each handler
 * reported.
 */
#include "tests/support/RunPlacer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace Engine::Testing;

namespace {
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // The process id keeps test processes running at the same time out of each other's
        // folders. Ids get reused, so leftovers under the same name are removed before the folder
        // is made.
        path = std::filesystem::temp_directory_path() / ("placer-audio-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};
} // namespace

// The demonstration screen, run headless on the silent device: its buttons and its volume slider are
// clicked from an input script, and each handler reports what the pools are playing.
TEST(AudioDemo, ControlsClickedFromAScriptPlayPauseMuteAndSetTheVolume) {
    TempDir dir;
    const auto script = dir.path / "clicks.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the player reads it.
    std::ofstream(script) << "0.2 click Canvas/Buttons/Music1\n"
                             "0.4 click Canvas/Buttons/PowerUp\n"
                             "0.6 click Canvas/Buttons/Laser\n"
                             "0.8 click Canvas/Buttons/PauseMusic1\n"
                             "1.0 click Canvas/Buttons/ResumeMusic1\n"
                             "1.2 click Canvas/Buttons/MuteSFX\n"
                             "1.4 click Canvas/Buttons/Music2\n"
                             "1.6 click Canvas/Volume\n";
    // The last click comes at 1.6 seconds, so a 3-second run leaves time for it to be handled and
    // logged.
    const PlacerRun run = RunPlacer({"--headless", "--scene", "AudioDemo", "--seconds", "3", "--input",
                                     script.string(), "--data-dir", dir.path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadFile(dir.path / "log.txt");
    // Each entry is searched for on its own as a substring, so the order in the log is not
    // checked. Entries ending in a semicolon leave the rest of the report open.
    for (const char* line : {
             "ExampleUIManager OnBtnMusic1: Music_1: Music_1 playing; Speaker: Laser stopped",
             "ExampleUIManager OnBtnPowerup: Music_1: Music_1 playing; SFX_1: PowerUp playing; Speaker: "
             "Laser stopped",
             "ExampleUIManager OnBtnLaser: Music_1: Music_1 playing; SFX_1: PowerUp playing; Speaker: Laser "
             "playing",
             "ExampleUIManager OnBtnPauseMusic1: Music_1: Music_1 paused;",
             "ExampleUIManager OnBtnResumeMusic1: Music_1: Music_1 playing;",
             "ExampleUIManager OnBtnMuteSFX: Music_1: Music_1 playing; SFX_1: PowerUp stopped, muted; "
             "Speaker: Laser "
             "stopped, muted",
             "ExampleUIManager OnBtnMusic2: Music_1: Music_1 playing; Music_2: Music_2 playing;",
             "ExampleUIManager OnVolumeSliderChange (0.50): Music_1: Music_1 playing;",
         })
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    // The search covers the whole log and is case-sensitive, so even a harmless line containing
    // the lower-case word fails the test.
    EXPECT_EQ(log.find("warning"), std::string::npos) << log;
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
}
