/*
 * Runs the program from command line to exit status. RunMain settles how long the run lasts,
 * claims the data folder, loads and checks what the options name, then builds the view, the world,
 * its services and the game. Each frame feeds input from a script or the autoplay bot, records it,
 * steps the world and then looks at the result for the report and the stop condition. After the
 * loop the outputs that need a live scene are written first, then the world quits, and the report
 * comes last. The setup order matters: the random seed and the clock are fixed before the game
 * starts, so a recorded run can be replayed.
 */
#include "app/Runner.h"

#include "app/AssetWatcher.h"
#include "app/CommandLine.h"
#include "app/DataDirLock.h"
#include "app/FrameSource.h"
#include "app/GameEntry.h"
#include "app/GameView.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/RunCondition.h"
#include "app/RunReport.h"
#include "app/autoplay/Autoplay.h"
#include "app/UiDump.h"
#include "app/WebHooks.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AttributionService.h"
#include "platform/analytics/SocialService.h"
#include "platform/analytics/RemoteConfigService.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/WavClipLoader.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/haptics/HapticsService.h"
#include "platform/pointer/PointerContacts.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/World.h"
#include "platform/ui/UISystem.h"
#include "platform/window/Window.h"
#include "sdk/testads/TestAdvertisement.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <iostream>

#ifndef PLACER_ASSETS_DIR
// Used when the build defines no folder; being relative, it is looked up from the working
// directory.
#define PLACER_ASSETS_DIR "assets"
#endif

namespace Placer {

namespace {

// A word for a shell line: quoted when it holds anything a shell would read otherwise.
std::string ShellWord(const std::string& w) {
    // An empty word also goes on to be quoted, since a bare one would vanish from the shell line.
    if (!w.empty() && w.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.:=/@") ==
                          std::string::npos)
        return w;
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote in the word closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : w) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What a replay of a recording needs besides its input: how long the run lasted (a headless
// recording holds no frame lines to end on), its stop condition and the values it stored first.
std::string ReplayLength(const RunOptions& options, bool headless) {
    // RunMain has already filled in a default length by the time this is called, so a headless run
    // given no length records --frames 600. In a window run the frame and second limits are left
    // out.
    std::string out;
    char number[32];
    if (headless && options.frames) out += " --frames " + std::to_string(*options.frames);
    if (headless && options.seconds) {
        std::snprintf(number, sizeof number, "%g", *options.seconds);
        out += " --seconds " + std::string(number);
    }
    if (!options.until.empty()) out += " --until " + ShellWord(options.until);
    if (options.minutes) {
        // Seventeen significant digits bring a double back exactly; nine do the same for the float
        // presets below.
        std::snprintf(number, sizeof number, "%.17g", *options.minutes);
        out += " --minutes " + std::string(number);
    }
    for (const PrefPreset& p : options.prefs) {
        // The type goes in front of the value so the replay stores the same kind: Level set to the
        // integer 5 gives --pref Level=int:5.
        std::string value;
        switch (p.kind) {
        case PrefPreset::Kind::Int: value = "int:" + std::to_string(p.intValue); break;
        case PrefPreset::Kind::Float:
            std::snprintf(number, sizeof number, "%.9g", static_cast<double>(p.floatValue));
            value = "float:" + std::string(number);
            break;
        case PrefPreset::Kind::String: value = "string:" + p.stringValue; break;
        }
        out += " --pref " + ShellWord(p.key + "=" + value);
    }
    return out;
}

constexpr std::int64_t kDefaultHeadlessFrames = 600;
constexpr int kDataDirInUse = 3; // exit status of a run whose data folder another run holds
constexpr int kUntilNotMet = 3;  // exit status of a run whose --until was not met in time
constexpr double kDefaultUntilMinutes = 120; // how long a headless --until run may try by default

// "2026-01-01T09:00:00Z" for a UTC second.
std::string IsoUtc(double utcSeconds) {
    // The cast drops any fraction of a second, which the text format cannot hold.
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// As an outside SIGKILL would: no quit hook, no save, no destructor; what the frames committed stays.
[[noreturn]] void KillNow() {
    // SIGKILL gives the process no chance to write out its stream buffers, so this is done first.
    std::cout.flush();
    std::cerr.flush();
    std::raise(SIGKILL);
    // Keeps the noreturn promise should raise come back.
    std::abort();
}

// `frames` counts finished frames and the test runs before the next one, so --frames 0 runs none.
// If both limits are set, the first one reached ends the run. The tolerance keeps a game time that
// rounding left just under the limit from costing an extra frame.
bool LimitReached(const RunOptions& o, Engine::World& world, std::int64_t frames) {
    if (o.frames && frames >= *o.frames) return true;
    if (o.seconds && world.GetClock().GameTime() + 1e-9 >= *o.seconds) return true;
    return false;
}

// Presets are stored in list order through the setter of their own type, since readers of the
// store tell integers, floats and strings apart.
void ApplyPrefPresets(const std::vector<PrefPreset>& presets) {
    for (const PrefPreset& p : presets) {
        switch (p.kind) {
        case PrefPreset::Kind::Int:
            Engine::Preferences::SetInt(p.key, p.intValue);
            break;
        case PrefPreset::Kind::Float:
            Engine::Preferences::SetFloat(p.key, p.floatValue);
            break;
        case PrefPreset::Kind::String:
            Engine::Preferences::SetString(p.key, p.stringValue);
            break;
        }
    }
}

} // namespace

// Adds the platform services to the world, and must run before StartGame so that the game finds
// them. A headless run gets silent audio and haptics that are only recorded, so it needs no
// device.
void InstallServices(Engine::World& world, bool headless, Engine::RemoteConfigSettings remote) {
    world.AddSystem<Engine::PreferenceSystem>(world);
    world.AddSystem<Engine::UISystem>(world);
    world.AddSystem<Engine::PointerContacts>(world); // touches on objects, after the UI's
    world.AddSystem<Engine::AnalyticsService>(world);
    world.AddSystem<Engine::AttributionService>(world);
    world.AddSystem<Engine::SocialService>(world);
    world.AddSystem<Engine::RemoteConfigService>(world, std::move(remote));
    world.AddSystem<Engine::AudioOutput>(world, headless ? Engine::AudioOutput::Mode::Silent
                                                         : Engine::AudioOutput::Mode::Device);
    world.AddSystem<Engine::AudioRecord>(world);
    Engine::AddWavClipLoader(world.Resources());
    world.AddSystem<Engine::HapticsService>(world, headless ? Engine::HapticsService::Mode::RecordOnly
                                                            : Engine::HapticsService::Mode::Device);
}

// Returns 0 for a good run, 2 for a bad command line, 1 when setup or an output fails, and 3 when
// the data folder is in use or --until was not met.
int RunMain(int argc, char** argv) {
    RunOptions options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::cerr << "placer: " << error << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << HelpText();
        return 0;
    }

    if (options.autoplay && !options.inputScript.empty()) {
        std::cerr << "placer: --autoplay and --input both give the input; use one\n";
        return 2;
    }
    std::optional<RunCondition> until;
    if (!options.until.empty()) {
        RunCondition c;
        RunCondition::Parse(options.until, c); // checked when the command line was read
        until = c;
    }
    // Minutes become a cap in seconds, and the shorter limit wins: --minutes 2 with --seconds 90
    // ends at 90. From here on only options.seconds is tested, in window runs too.
    if (options.minutes) {
        const double s = *options.minutes * 60;
        options.seconds = options.seconds ? std::min(*options.seconds, s) : s;
    }

    bool headless = options.headless;
    if (!headless && !Engine::Window::DisplayAvailable()) {
        headless = true;
        std::cout << "placer: no display found; running headless" << std::endl;
    }
    // A headless run that takes screenshots at given times lasts until the last of them.
    if (headless && !options.frames && !options.seconds && !options.screenshotAt.empty())
        options.seconds = *std::max_element(options.screenshotAt.begin(), options.screenshotAt.end());
    // These blocks form a chain in which each acts only if no length is set yet: the last
    // screenshot, then the --until default, then the recording's own frames, then the fixed
    // default. With --until and a recording, the time limit is therefore used and not the frame
    // count.
    if (headless && until && !options.frames && !options.seconds) {
        options.seconds = kDefaultUntilMinutes * 60;
        std::cout << "placer: trying --until for at most " << kDefaultUntilMinutes
                  << " game minutes (set --minutes for another length)" << std::endl;
    }
    if (headless && !options.frames && !options.seconds && !options.inputScript.empty()) {
        // A recorded window run replays its own frames and ends with them.
        InputScript probe;
        // A load error is ignored here because the same file is loaded again below, where failure
        // is reported and ends the run.
        std::string ignored;
        if (probe.Load(options.inputScript, ignored) && !probe.FrameTimes().empty())
            options.frames = static_cast<std::int64_t>(probe.FrameTimes().size());
    }
    if (headless && !options.frames && !options.seconds) {
        options.frames = kDefaultHeadlessFrames;
        std::cout << "placer: running headless for " << kDefaultHeadlessFrames
                  << " frames (set --frames or --seconds for another length)" << std::endl;
    }

    Engine::WorldSettings settings;
    settings.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    settings.assetsDir =
        options.assetsDir.empty() ? std::filesystem::path(PLACER_ASSETS_DIR) : options.assetsDir;
    std::error_code ec;
    std::filesystem::create_directories(settings.dataDir, ec);
    if (ec || !std::filesystem::is_directory(settings.dataDir)) {
        std::cerr << "placer: cannot create the data directory " << settings.dataDir.string() << ": "
                  << ec.message() << '\n';
        return 1;
    }
    // Before anything in the folder is opened: the log is emptied, the store and analytics written.
    DataDirLock lock;
    // The lock is declared outside the block that holds the world, so it is kept until the world
    // has been destroyed and the log dealt with.
    switch (lock.Take(settings.dataDir, error)) {
    case DataDirLock::Result::Held:
        break;
    case DataDirLock::Result::InUse:
        std::cerr << "placer: " << error << '\n';
        return kDataDirInUse;
    case DataDirLock::Result::Failed:
        std::cerr << "placer: " << error << '\n';
        return 1;
    }
    // The overload with an error code does not throw, so a path that cannot be examined is
    // reported like a missing folder.
    if (std::error_code missing; !std::filesystem::is_directory(settings.assetsDir, missing)) {
        std::cerr << "placer: the assets folder " << settings.assetsDir.string() << " does not exist\n";
        return 1;
    }
    Engine::Debug::SetStderrShowsAll(options.verbose);
    Engine::Debug::FlushOnFatalSignals();
    if (!Engine::Debug::SetLogFile(settings.dataDir / "log.txt", /*truncate=*/true)) {
        std::cerr << "placer: cannot write the log " << (settings.dataDir / "log.txt").string() << '\n';
        return 1;
    }

    InputScript script;
    if (!options.inputScript.empty() && !script.Load(options.inputScript, error)) {
        std::cerr << "placer: " << error << '\n';
        return 1;
    }
    script.SetClickResolver(&Engine::UISystem::ScreenCentreOf);
    script.SetPointResolver(&Engine::PointerContacts::ScreenPointOf);

    Engine::RemoteConfigSettings remote;
    // An empty delay means the remote values never become ready, which differs from a delay of 0.
    remote.readyDelay = options.remoteConfigNever ? std::nullopt : std::optional<double>(options.remoteDelay);
    remote.abTestId = options.abTestId;
    remote.abTestVariantId = options.abTestVariant;
    if (!options.remoteConfigFile.empty() &&
        !Engine::RemoteConfigSettings::LoadFile(options.remoteConfigFile, remote.values, error)) {
        std::cerr << "placer: --remote-config: " << error << '\n';
        return 1;
    }

    // Output paths are checked before the game starts, so a bad one ends the run now and not after
    // a long session.
    if (!options.uiDump.empty() && !CheckUiDumpPath(options.uiDump, error)) {
        std::cerr << "placer: --ui-dump: " << error << '\n';
        return 1;
    }
    if (!GameView::CheckScreenshotPath(options, error)) {
        std::cerr << "placer: " << error << '\n';
        return 1;
    }

    // The first problem found in the loop sets this; the steps after the loop still run, so
    // partial results are written.
    int status = 0;
    {
        GameView view; // outlives the world, whose renderer draws into its GL context
        Engine::World world(settings);
        Engine::Clock& clock = world.GetClock();
        // A recorded run keeps to simulated wall time too, so a replay sees the same clock.
        if (headless || !options.record.empty()) {
            // The start is cut to a whole second because the recording's header prints whole
            // seconds. A system time ending in .7 would otherwise give the replay a different
            // start from the run it repeats.
            const double start =
                options.startTime ? *options.startTime : std::floor(Engine::Clock::SystemUtcSeconds());
            // A given start time brings its own UTC offset; otherwise the machine's offset at that
            // moment is used.
            const int offset = options.startTime
                                   ? options.startUtcOffset
                                   : Engine::Clock::SystemUtcOffsetSeconds(static_cast<std::int64_t>(start));
            clock.SetSimulatedWall(start, offset);
        } else {
            clock.SetSystemWall();
        }
        world.GetScreen().SetSize(options.windowWidth, options.windowHeight);
        if (options.safeArea) {
            const auto& r = *options.safeArea;
            world.GetScreen().safeArea = Engine::Rect{r[0], r[1], r[2], r[3]};
        }
        // Headless runs default to seed 1 so that they repeat, while window runs differ each time.
        // The value chosen also goes to the recording's header, the bot and the report.
        const std::int64_t seed =
            options.seed ? *options.seed
                         : (headless ? 1 : std::chrono::steady_clock::now().time_since_epoch().count());
        // Seeded before the services and the game are created, so random numbers drawn while the
        // scene is set up repeat as well.
        Engine::Random::InitState(seed);
        InputRecorder recorder;
        if (!options.record.empty()) {
            char fps[32];
            std::snprintf(fps, sizeof fps, "%g", options.fps);
            const std::string start = IsoUtc(clock.WallSecondsPrecise());
            // Builds comment lines that end in the replay command. A default headless run gives:
            // placer --headless --seed 1 --start-time 2026-01-01T09:00:00Z --frames 600 --input
            // FILE. The command says --headless for window recordings too, and the frame rate
            // appears only if it is not 60.
            const std::string header =
                "# Recorded by placer" + std::string(options.autoplay ? " --autoplay" : "") + ": seed " +
                std::to_string(seed) + ", start time " + start + (headless ? ", " + std::string(fps) + " frames a second" : ", window frames") +
                ".\n# Replay: placer --headless --seed " + std::to_string(seed) + " --start-time " + start +
                (headless && options.fps != 60 ? " --fps " + std::string(fps) : "") +
                (options.scene.empty() ? "" : " --scene " + options.scene) + ReplayLength(options, headless) +
                " --input FILE\n";
            if (!recorder.Open(options.record, header, error)) {
                std::cerr << "placer: " << error << '\n';
                return 1;
            }
        }
        InstallServices(world, headless, std::move(remote));
        if (GameView::Needed(options, headless) && !view.Open(world, options, headless, error)) {
            std::cerr << "placer: " << error << '\n';
            return 1;
        }

        // Installed before StartGame, so it is in place when the game starts up.
        if (options.testAds) Vorplex::TestAds::TestAdvertisement::Install();
        // The overlay is attached only once the game has started; if StartGame fails, the second
        // call is skipped and `error` keeps its message.
        if (!StartGame(world, options, error) || !view.AttachOverlay(world, error)) {
            std::cerr << "placer: " << error << '\n';
            return 1;
        }
        // The game scene's creation hooks have run the save store's version check: a preset written
        // now is not cleared, and everything reads it from the first frame on.
        ApplyPrefPresets(options.prefs);
        AssetWatcher watcher(world);
        if (options.watch) {
            watcher.Start();
            // The handler refers to the watcher, which dies before the script does, so the script
            // must not be fed after this block. Only the loop below feeds it.
            script.SetCopyHandler([&watcher](const std::filesystem::path& from, const std::string& to,
                                             std::string& why) { return watcher.Copy(from, to, why); });
        }

        WebHooksAttach(&world);
        std::unique_ptr<FrameSource> source;
        // A recording with frame times is replayed headless with those exact steps; other headless
        // runs use a fixed rate, and a window sets its own pace.
        if (headless && !script.FrameTimes().empty()) {
            source = std::make_unique<ScriptFrames>(script.FrameTimes());
        } else if (headless) {
            source = std::make_unique<FixedFrames>(options.fps);
        } else {
            source = std::make_unique<WindowFrames>(*view.GetWindow());
        }
        std::unique_ptr<Autoplay> bot;
        if (options.autoplay) bot = std::make_unique<Autoplay>(seed);
        RunReport report;
        bool met = false;
        const auto wallStart = std::chrono::steady_clock::now();
        std::int64_t frames = 0;
        // Limits are tested after Poll but before any work, so `frames` holds just the frames
        // completed.
        while (source->Poll(world) && !LimitReached(options, world, frames)) {
            const float dt = source->FrameTime();
            // The game time at which this frame will end, since the clock has not moved yet: at
            // 2.0 with a step of 0.016 and a time scale of 0.5 it is 2.008. Script, bot and
            // recorder all use it, so a recorded input has the same stamp when replayed.
            const double frameTime = clock.GameTime() + dt * clock.TimeScale();
            if (!script.Feed(world, frameTime, error)) {
                std::cerr << "placer: " << error << '\n';
                status = 1;
                break;
            }
            if (bot) bot->Act(world, frameTime);
            // Comes after the script and the bot so that their input is recorded too, and before
            // Step so that it is the input this frame works with.
            recorder.Frame(frameTime, world.GetInput(), !headless, dt);
            world.Step(dt);
            if (!options.reportDir.empty()) report.Observe(world, clock.GameTime());
            // Tested on the values stored by the frame just run, so at least one frame passes even
            // if the condition held from the start. The loop is left further down, after this
            // frame has been counted and presented.
            if (until && Engine::Preferences::Current() && until->Met(Engine::Preferences::Current()->All())) {
                met = true;
                Engine::Debug::Log("placer: --until " + options.until + " met at " +
                                   std::to_string(clock.GameTime()) + " s of game time");
            }
            if (options.watch) watcher.AfterFrame();
            // Done every frame and before the kill below, so the log of a killed run holds its
            // last frame.
            Engine::Debug::Flush();
            ++frames;
            // Frames are already counted here: a value of 5 kills after the fifth step, before
            // that frame is presented.
            if (options.killAtFrame && frames >= *options.killAtFrame) KillNow();
            source->Present();
            if (view.Failed(error)) break;
            if (met) break;
        }
        // An input error keeps its status of 1. Closing the window early also counts as not met.
        if (until && status == 0 && !met) {
            std::cout << "placer: --until " << options.until << " was not met in " << clock.GameTime()
                      << " s of game time" << std::endl;
            status = kUntilNotMet;
        }
        if (!recorder.Close(error)) {
            std::cerr << "placer: " << error << '\n';
            // A status already set, such as that of an unmet --until, is kept.
            if (status == 0) status = 1;
        }
        // Must come before Quit, while the interface is still standing.
        if (!options.uiDump.empty() && !WriteUiDump(world, options.uiDump, error)) {
            std::cerr << "placer: --ui-dump: " << error << '\n';
            status = 1;
        }
        if (!view.Finish(error)) {
            std::cerr << "placer: " << error << '\n';
            status = 1;
        }
        // Takes the world away from the hooks before it quits, so they are not left with a pointer
        // to a destroyed world.
        WebHooksAttach(nullptr);
        world.Quit();
        // Written after Quit so that events sent while quitting are counted too. The world still
        // exists here, as Write reads its analytics service.
        if (!options.reportDir.empty()) {
            RunReport::Summary summary;
            summary.seed = seed;
            summary.until = options.until;
            summary.met = met;
            // The status so far; a failure to write the report itself cannot appear in it.
            summary.exitStatus = status;
            // Real time from just before the first frame until after Quit, without the setup. It
            // uses the steady clock, so a simulated wall clock does not affect it.
            summary.wallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            summary.gameSeconds = clock.GameTime();
            summary.frames = frames;
            if (!report.Write(options.reportDir, summary, world, error)) {
                std::cerr << "placer: " << error << '\n';
                if (status == 0) status = 1;
            }
        }
        if (headless)
            std::cout << "placer: ran " << frames << " frames (" << clock.GameTime()
                      << " s of game time); data in " << settings.dataDir.string() << std::endl;
    }
    // Placed after the block so that the world and the view can still log while they are
    // destroyed.
    Engine::Debug::SetLogFile({});
    return status;
}

} // namespace Placer
