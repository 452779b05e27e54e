#include "platform/prefs/WalCheckpointer.h"

#include "platform/base/Log.h"

#include <sqlite3.h>

#include <string>

namespace Engine {

namespace {
bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}
} // namespace

WalCheckpointer::WalCheckpointer(const std::filesystem::path& path, int thresholdPages)
    : thresholdPages_(thresholdPages) {
#ifdef __EMSCRIPTEN__
    // A page has one thread: the store checkpoints on its own (on Save).
    (void)path;
    return;
#endif
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // A connection learns that the file is in WAL mode on its first read; before that it cannot
    // checkpoint.
    if (rc != SQLITE_OK || !Exec(raw, "PRAGMA schema_version")) {
        Debug::LogWarning("Preferences file '" + path.string() + "': no background checkpoints (" +
                          std::string(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) +
                          "); its log is checkpointed on Save");
        sqlite3_close_v2(raw);
        return;
    }
    // The store's own connection checkpoints on close; this one leaves the file to it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(raw, 1);
    // As the store's own connection: the log's own commits need no sync, checkpoints do.
    Exec(raw, "PRAGMA synchronous=NORMAL");
    // Starting the log over cuts its file back, as the store's own connection does.
    Exec(raw, "PRAGMA journal_size_limit=2097152");
    db_ = raw;
    thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    if (!db_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close_v2(db_);
}

void WalCheckpointer::Committed(int logPages) {
    if (logPages >= thresholdPages_) Request();
}

void WalCheckpointer::Request() {
    if (!db_) return;
    {
        std::lock_guard lock(mutex_);
        if (requested_) return;
        requested_ = true;
    }
    wake_.notify_one();
}

bool WalCheckpointer::WaitIdle(std::chrono::microseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return !requested_; });
}

void WalCheckpointer::Run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return requested_ || stopping_; });
            if (stopping_) return;
        }
        // Copies what the log holds now; frames committed meanwhile wait for the next request. Busy
        // (the store checkpointing on close at the same moment) needs nothing more.
        int logFrames = 0, copied = 0;
        const int rc =
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
        if (rc == SQLITE_OK && logFrames > 0 && copied == logFrames) StartLogOver();
        {
            std::lock_guard lock(mutex_);
            requested_ = false;
        }
        idle_.notify_all();
    }
}

void WalCheckpointer::StartLogOver() {
    // Fails at once, without waiting, while the store holds the write lock; the next round retries.
    if (!Exec(db_, "BEGIN IMMEDIATE")) return;
    sqlite3_stmt* read = nullptr;
    int version = 0;
    bool ok = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
              sqlite3_step(read) == SQLITE_ROW;
    if (ok) version = sqlite3_column_int(read, 0);
    sqlite3_finalize(read);
    ok = ok && Exec(db_, "PRAGMA user_version = " + std::to_string(version)) && Exec(db_, "COMMIT");
    if (!ok) Exec(db_, "ROLLBACK");
}

} // namespace Engine
