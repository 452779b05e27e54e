#include "platform/prefs/PreferenceStore.h"

#include "platform/base/Log.h"
#include "platform/prefs/WalCheckpointer.h"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct HandleDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, HandleDeleter>;

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string Quote(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status so that a dangling link still counts as taken
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Only SQLite's own verdict on the contents condemns a file. Permissions, locks, a full disk, a
// directory where the WAL belongs or lack of memory say nothing about it: never move it aside for those.
bool IsDamage(int rc) {
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return Statement(stmt);
}

// Steps a statement that returns no rows and makes it ready for the next use.
int Run(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    // Bitwise for floats: NaN must not look changed every frame, and -0 must not look unchanged.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

int Failed(sqlite3* db, int rc, std::string& why) {
    why = sqlite3_errmsg(db);
    return rc;
}

} // namespace

struct PreferenceStore::Db {
    Handle handle; // declared first so the statements are finalized before it closes
    Statement begin, commit, rollback, upsert, remove, removeAll;

    sqlite3* Get() const { return handle.get(); }
    std::string Error() const { return sqlite3_errmsg(handle.get()); }
};

namespace {

// Both return SQLITE_OK or the failing result code, with `why` set.

// The file must either be empty or hold exactly our prefs table; anything else is someone else's data.
int CheckSchema(sqlite3* db, bool& hasTable, std::string& why) {
    int rc = SQLITE_OK;
    Statement list = Prepare(db, "SELECT type, name FROM sqlite_master", rc);
    if (rc != SQLITE_OK) return Failed(db, rc, why);
    std::string foreign;
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
        const std::string type = ColumnText(list.get(), 0);
        const std::string name = ColumnText(list.get(), 1);
        if (type == "table" && name == "prefs")
            hasTable = true;
        else if (name.rfind("sqlite_autoindex_prefs_", 0) != 0 && foreign.empty())
            foreign = type + " '" + name + "'";
    }
    if (rc != SQLITE_DONE) return Failed(db, rc, why);
    if (!hasTable) {
        if (foreign.empty()) return SQLITE_OK;
        why = "no prefs table, found " + foreign;
        return SQLITE_NOTADB;
    }

    Statement info = Prepare(db, "PRAGMA table_info(prefs)", rc);
    if (rc != SQLITE_OK) return Failed(db, rc, why);
    std::vector<std::pair<std::string, int>> columns; // name, position in the primary key
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW)
        columns.emplace_back(ColumnText(info.get(), 1), sqlite3_column_int(info.get(), 5));
    if (rc != SQLITE_DONE) return Failed(db, rc, why);
    const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"type", 0}, {"value", 0}};
    if (columns != expected) {
        why = "the prefs table has unexpected columns";
        return SQLITE_NOTADB;
    }

    Statement check = Prepare(db, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return Failed(db, rc, why);
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return Failed(db, rc, why);
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
        why = "integrity check failed: " + verdict;
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

// Reads every row it can into `out`. A row whose value does not fit its type (text in an int, a
// number past 32 bits, NULL, an unknown type) is one bad value, not a damaged file: it is left out
// and described in `skipped`, and the rest is kept.
int LoadRows(sqlite3* db, std::map<std::string, PreferenceStore::Value>& out, std::vector<std::string>& skipped,
             std::string& why) {
    int rc = SQLITE_OK;
    Statement select = Prepare(db, "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) return Failed(db, rc, why);
    sqlite3_stmt* s = select.get();
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
            skipped.push_back("a row whose key is not text");
            continue;
        }
        const std::string key = ColumnText(s, 0);
        const std::string type = ColumnText(s, 1);
        const int storage = sqlite3_column_type(s, 2);
        if (type == "int" && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                out[key] = static_cast<std::int32_t>(v);
                continue;
            }
        } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            out[key] = static_cast<float>(sqlite3_column_double(s, 2));
            continue;
        } else if (type == "float" && storage == SQLITE_NULL) {
            // SQLite stores a bound NaN as NULL.
            out[key] = std::numeric_limits<float>::quiet_NaN();
            continue;
        } else if (type == "string" && storage == SQLITE_TEXT) {
            out[key] = ColumnText(s, 2);
            continue;
        } else if (type != "int" && type != "float" && type != "string") {
            skipped.push_back("key '" + key + "' has unknown type '" + type + "'");
            continue;
        }
        skipped.push_back("key '" + key + "' holds a value that is not a valid " + type);
    }
    if (rc != SQLITE_DONE) return Failed(db, rc, why);
    return SQLITE_OK;
}

// Renames the file and its companions to the first free "<path>.corrupt-<n>". Returns the new path of
// the main file (if it moved) and whether everything moved.
std::pair<std::optional<std::filesystem::path>, bool> MoveAside(const std::filesystem::path& path,
                                                                std::string& why) {
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        if (n > 10000) {
            why = "no free name to move it to";
            return {std::nullopt, false};
        }
        target = WithSuffix(path, ".corrupt-" + std::to_string(n));
        bool taken = Exists(target);
        for (const char* companion : kCompanions)
            taken = taken || Exists(WithSuffix(target, companion));
        if (!taken) break;
    }
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        why = "could not move it aside: " + ec.message();
        return {std::nullopt, false};
    }
    for (const char* companion : kCompanions) {
        const std::filesystem::path from = WithSuffix(path, companion);
        if (!Exists(from)) continue;
        std::filesystem::rename(from, WithSuffix(target, companion), ec);
        if (ec) {
            why = "could not move " + Quote(from) + " aside: " + ec.message();
            return {target, false};
        }
    }
    return {target, true};
}

} // namespace

namespace {
// About a megabyte of log (a commit of one changed key writes two pages) before a background
// checkpoint, and what a reused log is cut back to.
constexpr int kCheckpointPages = 256;
// Past this the frame's own commit checkpoints the log: writes at full speed (no gap between frames
// for the background connection to catch up in) must not grow it without bound. About 4 MB.
constexpr int kForceCheckpointPages = 1024;
// What Save leaves the log file at, at most: what a reused log is cut back to.
constexpr std::uintmax_t kSmallLogBytes = 2u << 20;
constexpr const char* kLogLimit = "PRAGMA journal_size_limit=2097152";

// While the background connection briefly holds the write lock (starting the log over), a commit
// waits in short steps rather than SQLite's default of whole milliseconds and more; two seconds
// in all, as before.
int WaitForLock(void*, int attempt) {
    constexpr int kStepUs = 50;
    if (attempt * kStepUs >= 2'000'000) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(kStepUs));
    return 1;
}

int OnLogCommit(void* store, sqlite3*, const char*, int pages) {
    static_cast<PreferenceStore*>(store)->LogCommitted(pages);
    return SQLITE_OK;
}
} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path path) : path_(std::move(path)) {
    Open();
    StartCheckpoints();
}

PreferenceStore::~PreferenceStore() {
    // The checkpointing connection goes first, so that closing ours is the last close and empties the log.
    if (db_) sqlite3_wal_hook(db_->Get(), nullptr, nullptr);
    checkpointer_.reset();
    SaveAndCheckpoint();
    db_.reset();
}

void PreferenceStore::StartCheckpoints() {
    if (!db_) return;
    sqlite3_exec(db_->Get(), kLogLimit, nullptr, nullptr, nullptr);
    sqlite3_wal_hook(db_->Get(), &OnLogCommit, this);
    checkpointer_ = std::make_unique<WalCheckpointer>(path_, kCheckpointPages);
    if (!checkpointer_->Running()) return;
    sqlite3_busy_handler(db_->Get(), &WaitForLock, nullptr);
}

void PreferenceStore::LogCommitted(int pages) {
    logPages_ = pages;
    if (checkpointer_) checkpointer_->Committed(pages);
}

bool PreferenceStore::WaitForBackgroundCheckpoint(std::chrono::microseconds limit) {
    return !checkpointer_ || checkpointer_->WaitIdle(limit);
}

PreferenceStore::OpenResult PreferenceStore::Connect(std::map<std::string, Value>& loaded, std::string& why) {
    auto db = std::make_unique<Db>();
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db->handle.reset(raw);
    auto fail = [&](int code) {
        if (why.empty()) why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        // A damaged file must leave exactly as found: no checkpoint of its WAL into it on close.
        if (raw) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);

    // Only read until the contents are known to be ours, so a foreign file is moved aside untouched.
    bool hasTable = false;
    if ((rc = CheckSchema(raw, hasTable, why)) != SQLITE_OK) return fail(rc);
    std::vector<std::string> skipped;
    if (hasTable && (rc = LoadRows(raw, loaded, skipped, why)) != SQLITE_OK) return fail(rc);

    Statement mode = Prepare(raw, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK || (rc = sqlite3_step(mode.get())) != SQLITE_ROW) return fail(rc);
    if (ColumnText(mode.get(), 0) != "wal")
        Debug::LogWarning("Preferences file " + Quote(path_) + " could not switch to WAL journaling");
    mode.reset();
    if ((rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    // Checkpoints belong to Save and close, not to whichever frame happens to fill the log.
    sqlite3_wal_autocheckpoint(raw, 0);
    if (!hasTable) {
        rc = sqlite3_exec(raw, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value)",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }

    const std::pair<Statement*, const char*> statements[] = {
        {&db->begin, "BEGIN IMMEDIATE"},
        {&db->commit, "COMMIT"},
        {&db->rollback, "ROLLBACK"},
        {&db->upsert, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
        {&db->remove, "DELETE FROM prefs WHERE key = ?1"},
        {&db->removeAll, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        *statement = Prepare(raw, sql, rc);
        if (rc != SQLITE_OK) return fail(rc);
    }
    db_ = std::move(db);
    for (const std::string& row : skipped)
        Debug::LogWarning("Preferences file " + Quote(path_) + ": skipped " + row +
                          "; it reads as its default");
    return OpenResult::Ok;
}

void PreferenceStore::Open() {
    if (path_.empty()) return;

    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
        Debug::LogError("Could not create the folder of preferences file " + Quote(path_) + ": " +
                        ec.message() + "; preferences are kept in memory only");
        return;
    }

    const bool existed = Exists(path_);
    std::map<std::string, Value> loaded;
    std::string why;
    OpenResult result = Connect(loaded, why);
    if (result == OpenResult::Ok) {
        values_ = std::move(loaded);
        return;
    }
    if (result == OpenResult::Unavailable || !existed) {
        Debug::LogError("Could not open preferences file " + Quote(path_) + " (" + why +
                        "); preferences are kept in memory only");
        values_ = std::move(loaded);
        return;
    }

    std::string moveWhy;
    const auto [target, complete] = MoveAside(path_, moveWhy);
    movedAside_ = target;
    if (!complete) {
        // Starting fresh now would overwrite the file or pair a new file with its old WAL.
        Debug::LogError("Preferences file " + Quote(path_) + " is unreadable (" + why + ") and " + moveWhy +
                        "; preferences are kept in memory only");
        return;
    }
    Debug::LogError("Preferences file " + Quote(path_) + " is unreadable (" + why + "); moved it to " +
                    Quote(*target) + " and started with empty preferences");

    loaded.clear();
    why.clear();
    if (Connect(loaded, why) != OpenResult::Ok)
        Debug::LogError("Could not create preferences file " + Quote(path_) + " (" + why +
                        "); preferences are kept in memory only");
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) changed_[key] = false;
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    changed_.clear();
    clearAll_ = true;
}

std::int32_t PreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, std::int32_t value) {
    Put(key, value);
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

void PreferenceStore::Put(const std::string& key, Value value) {
    const auto it = values_.find(key);
    // Settings screens write every frame; unchanged values must not cost a commit.
    if (it != values_.end() && SameValue(it->second, value)) return;
    values_.insert_or_assign(key, std::move(value));
    changed_[key] = true;
}

bool PreferenceStore::Dirty() const {
    return clearAll_ || !changed_.empty();
}

void PreferenceStore::CommitIfDirty() {
    if (!Dirty()) return;
    if (!db_) {
        changed_.clear();
        clearAll_ = false;
        return;
    }

    int rc = Run(db_->begin.get());
    if (rc == SQLITE_OK && clearAll_) rc = Run(db_->removeAll.get());
    for (auto it = changed_.begin(); rc == SQLITE_OK && it != changed_.end(); ++it) {
        const std::string& key = it->first;
        if (!it->second) {
            sqlite3_bind_text(db_->remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            rc = Run(db_->remove.get());
            continue;
        }
        sqlite3_stmt* s = db_->upsert.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const Value& value = values_.at(key);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(s, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        rc = Run(s);
    }
    if (rc == SQLITE_OK) rc = Run(db_->commit.get());

    if (rc != SQLITE_OK) {
        const std::string error = db_->Error();
        if (!sqlite3_get_autocommit(db_->Get())) Run(db_->rollback.get());
        // Keep the changes so a later frame can retry them.
        if (!commitFailing_) Debug::LogError("Could not save preferences to " + Quote(path_) + ": " + error);
        commitFailing_ = true;
        return;
    }
    changed_.clear();
    clearAll_ = false;
    commitFailing_ = false;
    // Without the background connection (a page has one thread) nothing else checkpoints between
    // frames: the frame's commit does, at the size the background one would have.
    const bool background = checkpointer_ && checkpointer_->Running();
    if (logPages_ >= (background ? kForceCheckpointPages : kCheckpointPages)) Checkpoint();
}

void PreferenceStore::Save() {
    CommitIfDirty();
    // A small log is left to the background connection, so that a focus loss costs the frame no
    // file sync; a larger one (the background fell behind, or the file kept the size of an earlier
    // burst) is emptied here.
    std::error_code ec;
    const std::uintmax_t logBytes = std::filesystem::file_size(WithSuffix(path_, "-wal"), ec);
    const bool small = ec || logBytes <= kSmallLogBytes;
    if (checkpointer_ && checkpointer_->Running() && logPages_ < kCheckpointPages && small) {
        checkpointer_->Request();
        return;
    }
    Checkpoint();
}

void PreferenceStore::SaveAndCheckpoint() {
    CommitIfDirty();
    Checkpoint();
}

void PreferenceStore::Checkpoint() {
    if (!db_) return;
    // A checkpoint the background connection is running holds the lock this one needs: let it end.
    if (checkpointer_) checkpointer_->WaitIdle(std::chrono::seconds(2));
    const int rc =
        sqlite3_wal_checkpoint_v2(db_->Get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) logPages_ = 0;
    // Busy means another connection is reading; the next commit or Save catches up.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
        Debug::LogError("Could not checkpoint preferences file " + Quote(path_) + ": " + db_->Error());
}

} // namespace Engine
