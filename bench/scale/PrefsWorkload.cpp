/*
 * Times the preference store on fresh SQLite files in the scratch directory. RunPrefs goes through
 * commits of several sizes, paced play, a kill with a reopen, and then the same at full speed. For
 * the kills a forked child does the writing and dies by SIGKILL, and the parent then measures the
 * log left behind and the time to open it. No store is open in the parent when it forks, since a
 * SQLite connection must not be carried across a fork.
 */
#include "bench/scale/PrefsWorkload.h"

#include "bench/scale/Stats.h"
#include "platform/prefs/PreferenceStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace Bench {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// 0 when the file cannot be read, which covers a log that does not exist.
double FileMb(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<double>(size) / (1024.0 * 1024.0);
}

// Removes the whole directory and not just the database, so a write-ahead log left by an earlier
// run cannot be replayed into the new store.
std::filesystem::path FreshStore(const std::filesystem::path& scratch, const std::string& name) {
    const std::filesystem::path dir = scratch / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir / "prefs.sqlite";
}

// SQLite names the write-ahead log after the database file with "-wal" added.
std::filesystem::path Wal(const std::filesystem::path& store) {
    return store.string() + "-wal";
}

// The rest of a 60 fps frame, as far as the store's background work can use it: the loop runs
// back to back, but a checkpoint in flight gets the time a real frame would leave it.
void RestOfFrame(Engine::PreferenceStore& store) {
    store.WaitForBackgroundCheckpoint(std::chrono::microseconds(16'600));
}

// A save file's worth of keys, so commits touch a realistic table.
void Seed(Engine::PreferenceStore& store) {
    for (int i = 0; i < 200; ++i)
        store.SetInt("seed" + std::to_string(i), i);
    // Saved here so the 200 seed keys are not still pending when the first timed commit runs.
    store.Save();
}

CommitFigures Commits(const std::filesystem::path& scratch, int keys) {
    constexpr int kCommits = 1000;
    Engine::PreferenceStore store(FreshStore(scratch, "commit" + std::to_string(keys)));
    Seed(store);
    std::vector<double> us;
    for (int c = 0; c < kCommits; ++c) {
        // The value changes with c, so each commit has exactly `keys` changed entries. The clock
        // starts after these calls: the figure is the commit alone.
        for (int k = 0; k < keys; ++k)
            store.SetInt("key" + std::to_string(k), c);
        const auto start = Clock::now();
        store.CommitIfDirty();
        us.push_back(MsSince(start) * 1000.0);
        RestOfFrame(store);
    }
    return {keys, Percentile(us, 0.5), Percentile(us, 0.99)};
}

PlayFigures Play(const std::filesystem::path& scratch, int frames) {
    const std::filesystem::path path = FreshStore(scratch, "play" + std::to_string(frames));
    Engine::PreferenceStore store(path);
    Seed(store);
    PlayFigures f;
    f.frames = frames;
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        // Unlike in Commits, the SetInt is timed too, as the figure is all the store's work in a
        // frame. RestOfFrame comes after the sample and is left out.
        store.SetInt("frame", i);
        store.CommitIfDirty();
        ms.push_back(MsSince(start));
        RestOfFrame(store);
    }
    f.worstFrameMs = Max(ms);
    f.p99FrameMs = Percentile(ms, 0.99);
    for (double m : ms)
        f.framesOver1Ms += m > 1.0;
    // Read before the Save, which may change the log's size.
    f.logMb = FileMb(Wal(path));
    const auto start = Clock::now();
    store.Save();
    f.saveMs = MsSince(start);
    return f;
}

// Gives a different value for each frame and key: with 10 keys, frame 3 writes 30 to 39. The check
// after the kill works out the last value from the same formula.
void WriteKeys(Engine::PreferenceStore& store, int frame, int keys) {
    for (int k = 0; k < keys; ++k)
        store.SetInt("key" + std::to_string(k), frame * keys + k);
}

FullSpeedFigures FullSpeed(const std::filesystem::path& scratch) {
    FullSpeedFigures f;
    f.frames = 10'000;
    f.keys = 10;
    {
        const std::filesystem::path path = FreshStore(scratch, "fullspeed");
        Engine::PreferenceStore store(path);
        Seed(store);
        for (int i = 0; i < f.frames; ++i) {
            const auto start = Clock::now();
            WriteKeys(store, i, f.keys);
            store.CommitIfDirty();
            // The time is taken before the log's size is looked up, so that lookup does not count
            // toward the frame.
            f.worstFrameMs = std::max(f.worstFrameMs, MsSince(start));
            f.largestLogMb = std::max(f.largestLogMb, FileMb(Wal(path)));
        }
        const auto start = Clock::now();
        store.Save();
        f.saveMs = MsSince(start);
        // Lets a checkpoint still running finish, for up to 5 seconds, so the size read next is
        // the settled one.
        store.WaitForBackgroundCheckpoint(std::chrono::seconds(5));
        f.logAfterSaveMb = FileMb(Wal(path));
    }
    const std::filesystem::path path = FreshStore(scratch, "fullspeedkill");
    // The block above has closed its store by now, so the child opens its own and inherits none.
    const pid_t pid = fork();
    if (pid == 0) {
        Engine::PreferenceStore store(path);
        Seed(store);
        for (int i = 0; i < f.frames; ++i) {
            WriteKeys(store, i, f.keys);
            store.CommitIfDirty();
        }
        // SIGKILL runs no destructors, so the store is not closed and its log stays on disk for
        // the parent to recover.
        raise(SIGKILL);
    }
    int status = 0;
    // The child must be gone before the log is measured and the store reopened.
    waitpid(pid, &status, 0);
    f.logAfterKillMb = FileMb(Wal(path));
    const auto start = Clock::now();
    Engine::PreferenceStore reopened(path);
    f.openAfterKillMs = MsSince(start);
    // The last frame, 9,999, wrote key9 = 9,999 * 10 + 9 = 99,999. Any other value means the final
    // commit was lost, and -1 replaces the time.
    if (reopened.GetInt("key9", -1) != (f.frames - 1) * f.keys + 9) f.openAfterKillMs = -1;
    return f;
}

} // namespace

PrefsFigures RunPrefs(const std::filesystem::path& scratch, const std::vector<int>& playFrames,
                      int killFrames) {
    PrefsFigures figures;
    for (int keys : {1, 10, 100})
        figures.commits.push_back(Commits(scratch, keys));
    for (int frames : playFrames)
        figures.plays.push_back(Play(scratch, frames));

    const std::filesystem::path path = FreshStore(scratch, "kill");
    const pid_t pid = fork();
    if (pid == 0) {
        Engine::PreferenceStore store(path);
        Seed(store);
        for (int i = 0; i < killFrames; ++i) {
            store.SetInt("frame", i);
            store.CommitIfDirty();
            RestOfFrame(store);
        }
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    figures.killFrames = killFrames;
    figures.logAfterKillMb = FileMb(Wal(path));
    const auto start = Clock::now();
    {
        // Only the constructor is timed, recovery from the log included. The block then closes
        // this store before FullSpeed forks again.
        Engine::PreferenceStore reopened(path);
        figures.openAfterKillMs = MsSince(start);
        if (reopened.GetInt("frame", -1) != killFrames - 1) figures.openAfterKillMs = -1;
    }
    figures.fullSpeed = FullSpeed(scratch);
    return figures;
}

} // namespace Bench
