#pragma once
// The runner's command line: every flag, its value and its help line in one table.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Placer {

// A stored value set before the first frame (after the save store's version check): --pref.
struct PrefPreset {
    enum class Kind { Int, Float, String };
    std::string key;
    Kind kind = Kind::Int;
    std::int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct RunOptions {
    bool help = false;
    bool headless = false;
    std::optional<std::int64_t> frames;
    // Tests of what a killed game keeps: the process kills itself (SIGKILL) once frame N has ended,
    // with no quit hook and no save.
    std::optional<std::int64_t> killAtFrame;
    std::optional<double> seconds; // game seconds
    double fps = 60;
    std::optional<std::int64_t> seed;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::optional<double> startTime; // UTC seconds
    int startUtcOffset = 0;          // seconds east of UTC, from the --start-time text
    std::filesystem::path inputScript;
    std::string scene; // empty: the game scene
    int windowWidth = 540, windowHeight = 1170;
    std::optional<std::vector<float>> safeArea; // x, y, w, h
    // Remote configuration: a JSON file of key -> value; `remoteConfigNever` for "none".
    std::filesystem::path remoteConfigFile;
    bool remoteConfigNever = false;
    double remoteDelay = 1; // unscaled seconds until the remote configuration is ready
    std::string abTestId, abTestVariant;
    bool testAds = false; // install the local test ad network
    // Screenshots: the file ("%d" becomes the frame number) and the game seconds to take them at.
    std::filesystem::path screenshot;
    std::vector<double> screenshotAt;
    bool debugUi = false; // the debug inspector (always there in debug builds)
    bool verbose = false; // every log line on the terminal, not only warnings and errors
    bool watch = false;   // rebuild the location when its files are saved
    std::filesystem::path uiDump; // every UI element at the end of the run
    std::vector<PrefPreset> prefs; // in command-line order
    bool autoplay = false;         // the bot plays, through input only
    std::string until;             // a stop condition on the store: "level>=3", "PlayerMoney>=500"
    std::optional<double> minutes; // game minutes the run may last (for --until: to meet it)
    std::filesystem::path record;  // write the run's input as an input script
    std::filesystem::path reportDir; // write the run's figures (docs/report.md)
};

struct FlagDef {
    std::string name;      // "--frames"
    std::string valueName; // "N"; empty for a switch
    std::string help;
    std::function<bool(const std::string& value, RunOptions& options, std::string& error)> apply;
};

const std::vector<FlagDef>& Flags();

// Parses argv; false with a one-line `error` for a bad command line.
bool ParseCommandLine(int argc, char** argv, RunOptions& options, std::string& error);
std::string HelpText();

// "2026-01-01T12:00:00Z", "2026-01-01T12:00:00+02:00" or without a zone (UTC).
bool ParseIsoDateTime(const std::string& text, double& utcSeconds, int& utcOffsetSeconds);

// "KEY=int:5", "KEY=float:0.5" or "KEY=string:text" (the text may be empty).
bool ParsePrefPreset(const std::string& text, PrefPreset& out);

// $XDG_DATA_HOME/placer, else ~/.local/share/placer.
std::filesystem::path DefaultDataDir();

} // namespace Placer
