#pragma once
// Keeps a preference store's write-ahead log small during play, off the main thread.
//
// The store commits once per changed frame; without checkpoints its log would grow by every commit
// until the next Save. This owns a second connection to the same file and a thread that, whenever
// asked (the store asks once the log passes `thresholdPages`, and on Save):
//   1. runs a passive checkpoint: copies the log into the file and syncs both, taking no lock a
//      writer waits on;
//   2. when that caught up with the whole log, makes the one write that starts the log over from its
//      beginning. That write syncs the new log header, a cost the frame's own commit would otherwise
//      pay; it is a no-op rewrite of the file's user version, and it is skipped when the store is
//      writing at that moment (this connection never waits for a lock).
// The log's frames stay valid until a write reuses them, so a kill at any moment keeps every commit.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace Engine {

class WalCheckpointer {
public:
    // Opens its own connection to `path` (which must exist and be in WAL mode). When that fails, it
    // stays idle (Running() is false) and the store checkpoints on its own.
    WalCheckpointer(const std::filesystem::path& path, int thresholdPages);
    ~WalCheckpointer(); // lets a checkpoint in progress finish, then closes its connection
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    bool Running() const { return db_ != nullptr; }
    // After each commit, with the log's size in pages: asks for a checkpoint past the threshold.
    void Committed(int logPages);
    // Asks for a checkpoint now. Returns at once.
    void Request();
    // Waits until no checkpoint is asked for or running, at most `limit`; true when idle. Tests and
    // the benchmark use it to stand in for the rest of a frame, which the thread has in real play.
    bool WaitIdle(std::chrono::microseconds limit);

private:
    void Run();
    void StartLogOver();

    sqlite3* db_ = nullptr;
    int thresholdPages_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool requested_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace Engine
