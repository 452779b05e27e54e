#pragma once
// The key-value preference store: ints, floats and strings by key, persisted in SQLite.
//
// Everything is read into memory when the store opens; reads and writes work on memory at once.
// Changes are committed to the file in one transaction per frame (CommitIfDirty, called by the
// frame loop), and on Save, on focus loss and on close. A background connection (WalCheckpointer)
// checkpoints the write-ahead log whenever it passes about a megabyte, and on Save. When writes come
// too fast for it (frames back to back) and the log passes about 4 MB, the commit that finds it so
// checkpoints it itself, and a Save that finds it past a megabyte (or its file past 2 MB) empties
// it, so the log stays bounded at any write rate; close checkpoints what is left and removes it.
//
// File layout: table prefs(key TEXT PRIMARY KEY, type TEXT, value), type one of "int", "float",
// "string". A row whose value does not fit its type (or whose type is none of these) is skipped with
// a warning naming its key, and reads as the default; the rest of the file loads, and the row stays
// in the file until its key is written again. A file that SQLite finds corrupt, or that is not such
// a store, is reported with its path, moved aside (renamed with a ".corrupt-<n>" suffix) and
// replaced by a fresh store. A file that
// cannot be opened for another reason (permissions, locks) is left as it is: the run keeps its
// preferences in memory, and says so once.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

class WalCheckpointer;

class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    // Opens (or creates) the store at `path`; an empty path keeps the store in memory only.
    explicit PreferenceStore(std::filesystem::path path);
    ~PreferenceStore(); // closes (commits and checkpoints)
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Set when opening found a damaged file and moved it aside; the path it was moved to.
    const std::optional<std::filesystem::path>& MovedAsidePath() const { return movedAside_; }

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // A value stored under another type reads as the default.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    const std::map<std::string, Value>& All() const { return values_; }

    bool Dirty() const;
    // One transaction for everything changed since the last commit; no checkpoint.
    void CommitIfDirty();
    // Commit, and checkpoint the log (explicit save, focus loss, quit). The checkpoint runs on the
    // background connection when there is one, so Save costs about one commit.
    void Save();
    // Waits, at most `limit`, for a background checkpoint asked for or running; true when none is.
    // For tests and the benchmark, standing in for the rest of a frame.
    bool WaitForBackgroundCheckpoint(std::chrono::microseconds limit);

    // From the log's commit hook: the log's size in pages after a commit.
    void LogCommitted(int pages);

private:
    struct Db;
    enum class OpenResult { Ok, Damaged, Unavailable };
    void Open();
    // Opens path_ into db_ and reads every row into `loaded`; on failure db_ is left closed.
    OpenResult Connect(std::map<std::string, Value>& loaded, std::string& why);
    void Put(const std::string& key, Value value);
    void StartCheckpoints();
    void SaveAndCheckpoint();
    void Checkpoint(); // on this connection, emptying the log

    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
    std::map<std::string, Value> values_;
    std::map<std::string, bool> changed_; // key -> true for set, false for delete
    bool clearAll_ = false;
    int logPages_ = 0; // the log's size after the last commit
    bool commitFailing_ = false; // so a failing disk is reported once, not every frame
    std::unique_ptr<Db> db_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

} // namespace Engine
