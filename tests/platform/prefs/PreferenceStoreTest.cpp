/*
 * Exercises a key-value store kept in an SQLite file, mostly by closing it and opening the same
 * file again. A change is readable at once, reaches the file on a commit or when the store is
 * destroyed, and is then checked through a second store or by raw SQL that bypasses the store.
 * Further tests feed it damaged files, bad rows and files that cannot be opened, watch the size of
 * the write-ahead log, and kill a writing process. The tests share a fixture that gives each its
 * own folder, so scopes matter: a store often has to close before its file is inspected.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/base/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace {

using Engine::PreferenceStore;
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    // A file that cannot be opened gives an empty string instead of a failure, so a caller that
    // compares contents must make sure the file is readable first.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // Opening for output truncates what was there, and the stream's destructor flushes and closes
    // the file before the caller goes on.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Runs SQL on a file directly, bypassing the store.
void RawExec(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it goes back through sqlite3_free, which accepts null when
    // there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of every row of a query, as text.
std::vector<std::string> RawQuery(const fs::path& path, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // Opening read-only means that a query on a missing file does not create one. A failure leaves
    // the result empty, which then fails the caller's comparison.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    // The statement is finalized first because sqlite3_close refuses to close a connection that
    // still has one. Both calls accept null, so this also covers a failed open or prepare.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Gathers the error messages logged while it is alive. Create it before the store whose
// constructor is expected to complain, as earlier messages are not seen.
class ErrorLog {
public:
    ErrorLog() {
        id_ = Engine::Debug::OnMessage().Add(
            [this](const std::string& message, const std::string&, Engine::LogType type) {
                if (type == Engine::LogType::Error) errors.push_back(message);
            });
    }
    // The listener holds a pointer to this object, so it has to be removed before the vector it
    // fills is destroyed.
    ~ErrorLog() { Engine::Debug::OnMessage().Remove(id_); }
    std::vector<std::string> errors;

private:
    Engine::ListenerId id_ = 0;
};

// Gives each test an empty folder of its own and removes it afterwards. File() only names the
// database; the file comes into being when a store or a helper writes it.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and test name keep tests that run at the same time in separate processes
        // out of each other's folders.
        dir_ = fs::temp_directory_path() / ("placer-prefs-" + std::to_string(getpid()) + "-" + name);
        // A crashed earlier run with the same process id could have left files here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        fs::remove_all(dir_, ec);
    }
    fs::path File() const { return dir_ / "prefs.db"; }

    fs::path dir_;
};

TEST_F(PreferenceStoreTest, TypedValuesReadBackAndMismatchesGiveDefaults) {
    struct Case {
        const char* key;
        PreferenceStore::Value value;
        std::int32_t wantInt;
        float wantFloat;
        std::string wantString;
        const char* storage; // SQLite's typeof() of the stored value
    };
    // No case stores any of these three defaults, so getting one back proves that the getter fell
    // back to it. Reading the int 42 as a float must give -7.5, not 42.0.
    const std::int32_t di = -7;
    const float df = -7.5f;
    const std::string ds = "none";
    // The whole float 2.0 has to be stored as real, as an integer would lose its type on
    // reopening. The string with quotes and SQL in it has to come back character for character.
    const std::vector<Case> cases = {
        {"int", 42, 42, df, ds, "integer"},
        {"int min", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(), df,
         ds, "integer"},
        {"int max", std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), df,
         ds, "integer"},
        {"float", 0.1f, di, 0.1f, ds, "real"},
        {"float whole", 2.0f, di, 2.0f, ds, "real"},
        {"string", std::string("h\xc3\xa9llo 'it''s'; DROP TABLE prefs"), di, df,
         "h\xc3\xa9llo 'it''s'; DROP TABLE prefs", "text"},
        {"empty string", std::string(), di, df, "", "text"},
    };
    // Used on the store that was just filled and again on a reopened one, so both must answer
    // alike.
    auto check = [&](const PreferenceStore& store) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_TRUE(store.HasKey(c.key));
            EXPECT_EQ(store.GetInt(c.key, di), c.wantInt);
            EXPECT_EQ(store.GetFloat(c.key, df), c.wantFloat);
            EXPECT_EQ(store.GetString(c.key, ds), c.wantString);
        }
        EXPECT_EQ(store.GetInt("missing", di), di);
        EXPECT_EQ(store.GetFloat("missing", df), df);
        EXPECT_EQ(store.GetString("missing", ds), ds);
    };

    {
        PreferenceStore store(File());
        for (const Case& c : cases) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The branch has to be chosen at compile time, since passing a string to
                    // SetInt would not compile.
                    if constexpr (std::is_same_v<T, std::int32_t>)
                        store.SetInt(c.key, v);
                    else if constexpr (std::is_same_v<T, float>)
                        store.SetFloat(c.key, v);
                    else
                        store.SetString(c.key, v);
                },
                c.value);
        }
        // Nothing has been committed explicitly yet; reads already see the new values.
        check(store);
    }

    // The first store was never saved by hand, so what is found here was written when it was
    // destroyed at the end of the block.
    PreferenceStore reopened(File());
    EXPECT_FALSE(reopened.MovedAsidePath());
    EXPECT_EQ(reopened.All().size(), cases.size());
    check(reopened);

    // WAL mode is recorded in the database file itself, so this separate connection reports it
    // too.
    EXPECT_EQ(RawQuery(File(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Joining the key into the SQL works because none of the keys above contains a quote.
        const std::string where = " FROM prefs WHERE key = '" + std::string(c.key) + "'";
        EXPECT_EQ(RawQuery(File(), "SELECT typeof(value)" + where), std::vector<std::string>{c.storage});
    }
}

TEST_F(PreferenceStoreTest, NanFloatSurvivesReopen) {
    // The temporary store is destroyed at the end of this statement, which writes the value out
    // before the next line opens the file.
    PreferenceStore(File()).SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PreferenceStore reopened(File());
    EXPECT_FALSE(reopened.MovedAsidePath());
    // SQLite turns a NaN bound as a number into NULL, so the store needs another way to keep it. A
    // lost value would give the default 1.0. NaN is not equal to itself, hence isnan.
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan", 1.0f)));
}

TEST_F(PreferenceStoreTest, HasDeleteAndDeleteAll) {
    PreferenceStore store(File());
    store.SetInt("a", 1);
    store.SetFloat("b", 2.5f);
    store.SetString("c", "three");
    store.CommitIfDirty();
    EXPECT_FALSE(store.Dirty());

    store.SetInt("a", 1);
    EXPECT_FALSE(store.Dirty()) << "writing an unchanged value";
    // Setting a key with another type replaces the old entry, so the int that was there is gone
    // and GetInt gives its default.
    store.SetString("a", "now a string");
    EXPECT_TRUE(store.Dirty());
    EXPECT_EQ(store.GetInt("a", -1), -1);

    store.DeleteKey("b");
    // Deleting an absent key is allowed and changes nothing.
    store.DeleteKey("never set");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetFloat("b", -1.0f), -1.0f);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("c"));
    store.CommitIfDirty();
    {
        PreferenceStore other(File());
        // Comparing the whole map checks the types as well, because two variants are equal only if
        // they hold the same alternative. It also shows that b is gone from the file.
        EXPECT_EQ(other.All(), (std::map<std::string, PreferenceStore::Value>{
                                   {"a", std::string("now a string")}, {"c", std::string("three")}}));
    }

    store.DeleteAll();
    EXPECT_TRUE(store.All().empty());
    EXPECT_FALSE(store.HasKey("a"));
    // Set between DeleteAll and the commit, this key must outlive the clearing: the file ends up
    // with it alone.
    store.SetInt("after", 9);
    store.CommitIfDirty();
    PreferenceStore other(File());
    EXPECT_EQ(other.All(), (std::map<std::string, PreferenceStore::Value>{{"after", 9}}));
}

TEST_F(PreferenceStoreTest, CommitIsVisibleToAnotherStoreWithoutSave) {
    PreferenceStore writer(File());
    writer.SetInt("volume", 8);
    writer.SetString("name", "ada");
    writer.CommitIfDirty();
    // Left uncommitted on purpose while the writer stays open, so the reader must find the first
    // two keys but not this one.
    writer.SetInt("pending", 1);

    PreferenceStore reader(File());
    EXPECT_EQ(reader.GetInt("volume"), 8);
    EXPECT_EQ(reader.GetString("name"), "ada");
    EXPECT_FALSE(reader.HasKey("pending")) << "a change is written only on commit";
}

TEST_F(PreferenceStoreTest, CreatesMissingParentFolders) {
    const fs::path nested = dir_ / "a" / "b" / "prefs.db";
    {
        // Neither a nor b exists at this point; the store has to make both before it can create
        // the file.
        PreferenceStore store(nested);
        store.SetInt("x", 3);
    }
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_EQ(PreferenceStore(nested).GetInt("x"), 3);
}

TEST_F(PreferenceStoreTest, EmptyPathStaysInMemory) {
    const fs::path previous = fs::current_path();
    // With the test folder as current directory, a file created under a relative name would turn
    // up there and fail the emptiness check below.
    fs::current_path(dir_);
    {
        PreferenceStore store(fs::path{});
        store.SetInt("x", 3);
        store.Save();
        EXPECT_EQ(store.GetInt("x"), 3);
        // Saving clears the dirty mark even though there is no file to write to.
        EXPECT_FALSE(store.Dirty());
    }
    // The current directory belongs to the whole process, so it is put back before TearDown
    // deletes the folder.
    fs::current_path(previous);
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const fs::path& p) {
             std::string bytes;
             // The loop makes 3490 bytes of text, longer than SQLite's 100-byte header but without
             // the signature that header starts with.
             for (int i = 0; i < 300; ++i)
                 bytes += "not a db " + std::to_string(i);
             WriteBytes(p, bytes);
         }},
        {"other table",
         [](const fs::path& p) { RawExec(p, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
        {"prefs with other columns",
         [](const fs::path& p) { RawExec(p, "CREATE TABLE prefs(id INTEGER, data);"); }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // A folder per case keeps the .corrupt-1 name free each time.
        const fs::path file = dir_ / std::to_string(i) / "prefs.db";
        fs::create_directories(file.parent_path());
        cases[i].make(file);
        // Taken before the store opens the file, so that the moved copy can be compared with it
        // byte for byte.
        const std::string original = ReadBytes(file);
        const fs::path aside = file.string() + ".corrupt-1";

        {
            // Declared before the store because the damage is reported from the store's
            // constructor.
            ErrorLog log;
            PreferenceStore store(file);
            ASSERT_EQ(store.MovedAsidePath(), aside);
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
            EXPECT_TRUE(store.All().empty());
            // The replacement must be a working database: this value is written as the block
            // closes and read back below.
            store.SetInt("fresh", 1);
        }
        EXPECT_EQ(ReadBytes(aside), original);

        PreferenceStore reopened(file);
        EXPECT_FALSE(reopened.MovedAsidePath());
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
    }
}

// Works like ErrorLog but keeps everything above plain log messages, so an empty list means that
// nothing at all was complained about.
class WarningLog {
public:
    WarningLog() {
        id_ = Engine::Debug::OnMessage().Add(
            [this](const std::string& message, const std::string&, Engine::LogType type) {
                if (type != Engine::LogType::Log) messages.push_back(message);
            });
    }
    ~WarningLog() { Engine::Debug::OnMessage().Remove(id_); }
    std::vector<std::string> messages; // warnings and errors

private:
    Engine::ListenerId id_ = 0;
};

TEST_F(PreferenceStoreTest, ARowThatDoesNotFitItsTypeIsSkippedByKeyAndTheRestIsKept) {
    struct Case {
        const char* row; // VALUES of the bad row, key 'bad'
        const char* says;
    };
    // The rows break the pairing of type and value in different ways: the wrong storage class, a
    // number beyond 32 bits, NULL, and an unknown type name. The last has no usable key, so its
    // message cannot name one.
    const Case cases[] = {
        {"'bad', 'int', 'loud'", "key 'bad' holds a value that is not a valid int"},
        {"'bad', 'int', 1099511627776", "key 'bad' holds a value that is not a valid int"}, // 2^40
        {"'bad', 'int', NULL", "key 'bad' holds a value that is not a valid int"},
        {"'bad', 'float', 'nan'", "key 'bad' holds a value that is not a valid float"},
        {"'bad', 'string', 7", "key 'bad' holds a value that is not a valid string"},
        {"'bad', 'bool', 1", "key 'bad' has unknown type 'bool'"},
        {"NULL, 'int', 3", "a row whose key is not text"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].row);
        const fs::path file = dir_ / std::to_string(i) / "prefs.db";
        fs::create_directories(file.parent_path());
        {
            // This store creates the table and three good rows, and closes before the bad row is
            // inserted behind its back.
            PreferenceStore store(file);
            store.SetInt("PlayerMoney", 300);
            store.SetFloat("volume", 0.5f);
            store.SetString("name", "Ada");
        }
        // The INSERT names no columns, so the values rely on the table's order of key, type,
        // value.
        RawExec(file, std::string("INSERT INTO prefs VALUES(") + cases[i].row + ");");

        {
            WarningLog log;
            PreferenceStore store(file);
            // One bad row is no reason to give up the whole file, unlike the damage that gets a
            // file moved aside.
            EXPECT_FALSE(store.MovedAsidePath());
            EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
            ASSERT_EQ(log.messages.size(), 1u);
            EXPECT_NE(log.messages[0].find(file.string()), std::string::npos) << log.messages[0];
            EXPECT_NE(log.messages[0].find(cases[i].says), std::string::npos) << log.messages[0];
            EXPECT_EQ(store.GetInt("PlayerMoney"), 300);
            EXPECT_EQ(store.GetFloat("volume"), 0.5f);
            EXPECT_EQ(store.GetString("name"), "Ada");
            EXPECT_FALSE(store.HasKey("bad"));
            EXPECT_EQ(store.GetInt("bad", -1), -1);
            store.SetInt("bad", 4); // writing the key again replaces the bad row
        }
        WarningLog log;
        PreferenceStore reopened(file);
        EXPECT_EQ(reopened.GetInt("PlayerMoney"), 300);
        // rfind with position 0 tests for a prefix. The row with a NULL key is left out because
        // setting 'bad' does not replace it, so silence on reopening is not expected there.
        if (std::string(cases[i].row).rfind("NULL", 0) != 0) {
            EXPECT_TRUE(log.messages.empty()) << log.messages[0];
            EXPECT_EQ(reopened.GetInt("bad"), 4);
        }
    }
}

TEST_F(PreferenceStoreTest, AHealthyFileThatCannotBeOpenedIsLeftAloneAndTheRunKeepsMemory) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> block;
        std::function<void(const fs::path&)> unblock;
    };
    // A directory in the place of the log stops SQLite from using the database, although the main
    // file is intact.
    std::vector<Case> cases = {
        {"its WAL is a directory", [](const fs::path& p) { fs::create_directory(p.string() + "-wal"); },
         [](const fs::path& p) { fs::remove(p.string() + "-wal"); }},
    };
    if (::geteuid() != 0) // permissions do not stop root
        cases.push_back(
            {"no permission to read it", [](const fs::path& p) { fs::permissions(p, fs::perms::none); },
             [](const fs::path& p) { fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write); }});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const fs::path file = dir_ / std::to_string(i) / "prefs.db";
        fs::create_directories(file.parent_path());
        {
            PreferenceStore store(file);
            store.SetInt("gold", 5);
        }
        // Read after the first store has closed and before the file is blocked, while its bytes
        // can still be read.
        const std::string original = ReadBytes(file);
        cases[i].block(file);
        {
            ErrorLog log;
            PreferenceStore store(file);
            EXPECT_FALSE(store.MovedAsidePath());
            store.SetInt("run", 1);
            store.CommitIfDirty();
            store.Save();
            EXPECT_EQ(store.GetInt("run"), 1) << "the run goes on in memory";
            // Opening, committing and saving all meet the same obstacle, yet together they may log
            // just one error.
            ASSERT_EQ(log.errors.size(), 1u) << "said once";
            EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
            EXPECT_NE(log.errors[0].find("kept in memory"), std::string::npos) << log.errors[0];
        }
        // Must come before the comparison: without read permission ReadBytes would return an empty
        // string, and the reopening below would fail as well.
        cases[i].unblock(file);
        EXPECT_EQ(ReadBytes(file), original) << "the file is not touched";
        EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
        PreferenceStore reopened(file);
        EXPECT_EQ(reopened.GetInt("gold"), 5) << "the player's progress is still there";
    }
}

TEST_F(PreferenceStoreTest, MovesAsideToFirstFreeNameWithCompanions) {
    // With .corrupt-1 already taken, the store has to pick .corrupt-2 and leave the older file as
    // it is.
    const fs::path earlier = File().string() + ".corrupt-1";
    WriteBytes(earlier, "an earlier damaged file");
    WriteBytes(File(), std::string(2048, 'x'));
    // SQLite finds a log by the database's name plus -wal, so the log has to be renamed along with
    // its database to stay paired with it.
    WriteBytes(File().string() + "-wal", "log bytes");

    PreferenceStore store(File());
    const fs::path aside = File().string() + ".corrupt-2";
    EXPECT_EQ(store.MovedAsidePath(), aside);
    EXPECT_EQ(ReadBytes(earlier), "an earlier damaged file");
    EXPECT_EQ(ReadBytes(aside), std::string(2048, 'x'));
    EXPECT_EQ(ReadBytes(aside.string() + "-wal"), "log bytes");
}

// A value written every frame, as a settings screen or a timer does: the log stays about a megabyte
// instead of growing by every commit (two pages, 8 KB, each), and nothing written is lost.
TEST_F(PreferenceStoreTest, LogStaysSmallWhenAValueIsWrittenEveryFrame) {
    const fs::path wal = File().string() + "-wal";
    constexpr int kFrames = 6000; // about 48 MB of log without checkpoints
    std::uintmax_t largest = 0;
    {
        PreferenceStore store(File());
        for (int frame = 0; frame < kFrames; ++frame) {
            store.SetInt("frame", frame);
            store.CommitIfDirty();
            // The rest of the frame, which the background checkpoint gets in real play.
            ASSERT_TRUE(store.WaitForBackgroundCheckpoint(std::chrono::seconds(5)));
            std::error_code ec;
            // On an error this overload returns the largest possible number, so a missing log
            // would break the upper limit below instead of passing unnoticed.
            largest = std::max(largest, fs::file_size(wal, ec));
        }
        store.Save();
        // The first store is still open here, so the last value must be visible to others without
        // closing it.
        EXPECT_EQ(PreferenceStore(File()).GetInt("frame"), kFrames - 1)
            << "another store reads the last commit";
    }
    EXPECT_GT(largest, 0u);
    // 4u << 20 is 4194304 bytes, less than a tenth of what the log would reach unchecked.
    EXPECT_LT(largest, 4u << 20) << "the log grew to " << largest << " bytes";
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("frame"), kFrames - 1);
    EXPECT_EQ(RawQuery(File(), "PRAGMA user_version"), std::vector<std::string>{"0"})
        << "starting the log over leaves the file's header as it was";
}

TEST_F(PreferenceStoreTest, LogStaysBoundedWhenFramesComeBackToBackAndSaveLeavesItSmall) {
    // No gap between frames (headless runs, sweeps): the background connection gets no time to
    // catch up, so the commits themselves must keep the log bounded.
    const fs::path wal = File().string() + "-wal";
    constexpr int kFrames = 3000, kKeys = 10; // about 30 MB of log unchecked
    std::uintmax_t largest = 0;
    PreferenceStore store(File());
    for (int frame = 0; frame < kFrames; ++frame) {
        // The values differ from frame to frame for each key, so no commit is skipped as
        // unchanged. The last frame gives key9 the value 2999 * 10 + 9 = 29999.
        for (int k = 0; k < kKeys; ++k)
            store.SetInt("key" + std::to_string(k), frame * kKeys + k);
        store.CommitIfDirty();
        std::error_code ec;
        largest = std::max(largest, fs::file_size(wal, ec));
    }
    // The limit is twice that of the paced test, as the log may run further ahead when commits do
    // not wait for the checkpoint.
    EXPECT_LT(largest, 8u << 20) << "the log grew to " << largest << " bytes";
    store.Save();
    // Save may leave work to the background connection, so the size is measured only after that
    // has finished.
    ASSERT_TRUE(store.WaitForBackgroundCheckpoint(std::chrono::seconds(5)));
    EXPECT_LE(fs::file_size(wal), 2u << 20) << "Save left the log at " << fs::file_size(wal) << " bytes";
    PreferenceStore other(File());
    EXPECT_EQ(other.GetInt("key9"), (kFrames - 1) * kKeys + 9);
}

// Opens the store and commits a counter and a matching label once per "frame", reporting each
// committed counter on `fd`, until killed.
[[noreturn]] void RunWriter(const fs::path& file, int fd) {
    PreferenceStore store(file);
    // Carries on from the count that earlier rounds left in the file, so the numbers keep rising
    // across rounds.
    std::int32_t counter = store.GetInt("counter");
    for (int frame = 0; frame < 50000; ++frame) {
        ++counter;
        store.SetInt("counter", counter);
        // Counter and label go into the same commit; finding them out of step afterwards would
        // mean that a commit was applied in part.
        store.SetString("label", "v" + std::to_string(counter));
        store.CommitIfDirty();
        // The report follows the commit, so a number on the pipe stands for a commit that has
        // returned. _exit ends the forked child without running the test program's exit handlers.
        if (write(fd, &counter, sizeof counter) != sizeof counter) _exit(2);
    }
    _exit(0);
}

TEST_F(PreferenceStoreTest, KilledWriterKeepsEveryReportedCommit) {
    // A fixed seed gives the same series of delays on each run with the same library.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> delayMs(5, 60);
    std::int32_t known = 0; // the counter as found after the previous round
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(File(), fds[1]);
        }
        // The parent must give up its copy of the write end, or the reads below would wait for
        // ever after the child is gone.
        close(fds[1]);

        // Kill mid-run, not during start-up: wait for the first commit before the delay starts.
        std::vector<char> reports;
        char buffer[4096];
        ssize_t n = 0;
        // A single read may return less than a whole number, so reading goes on until four bytes
        // are there or the pipe ends.
        while (reports.size() < sizeof(std::int32_t) && (n = read(fds[0], buffer, sizeof buffer)) > 0)
            reports.insert(reports.end(), buffer, buffer + n);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        // SIGKILL cannot be caught, so the writer's store gets no chance to commit or close in its
        // destructor.
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Reports written before the kill are still in the pipe; reading on to its end finds the
        // last of them.
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
            reports.insert(reports.end(), buffer, buffer + n);
        close(fds[0]);
        ASSERT_GE(reports.size(), sizeof(std::int32_t)) << "the writer never committed";
        std::int32_t reported = 0;
        // Finds the start of the last whole number. With 42 bytes, 42 / 4 * 4 - 4 = 36, so the two
        // stray bytes at the end are ignored.
        const std::size_t last = reports.size() / sizeof reported * sizeof reported - sizeof reported;
        std::memcpy(&reported, reports.data() + last, sizeof reported);
        ASSERT_GT(reported, known);

        PreferenceStore store(File());
        EXPECT_FALSE(store.MovedAsidePath());
        const std::int32_t counter = store.GetInt("counter");
        // At most one commit can have landed between the last report and the kill.
        EXPECT_GE(counter, reported);
        EXPECT_LE(counter, reported + 1);
        EXPECT_EQ(store.GetString("label"), "v" + std::to_string(counter));
        // The next round has to report more than this. The store closes here at the end of the
        // round, before the next fork, because an SQLite connection must not be carried into a
        // child process.
        known = counter;
    }
}

} // namespace
