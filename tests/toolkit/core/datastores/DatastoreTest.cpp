/*
 * Exercises saving and loading of element stores against real files in a temporary data folder. A
 * test makes Counter elements, puts them in a CounterStore whose Initialize loads the file and
 * hands each element its record or null, changes the counters, and saves. A second launch is
 * imitated by building new elements with the same identifiers and a new store with the same save
 * name, so that values can only come back through the file. Captured logs and the bytes on disk
 * show how refused paths, damaged files and failed saves are handled.
 */
#include "tests/support/CapturedLog.h"
#include "tests/support/TestWorld.h"

#include "toolkit/core/datastores/ElementSaveable.h"
#include "toolkit/core/datastores/StoreSaveable.h"
#include "toolkit/core/datastores/ToolkitDatastoresTypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/resources/JsonFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <regex>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools;
namespace fs = std::filesystem;

namespace {

// The record one Counter leaves in the file; it is kept as JSON text under the element's
// identifier.
struct CounterSave : ElementSave {
    int count = 0;
    std::string label;
};
// The default-filling variant lets a record omit fields: {"count":4} reads with an empty label.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CounterSave, count, label)

class Counter : public ElementSaveable<CounterSave> {
public:
    int count = 0;
    std::string label;
    // Tells an element that was called with null, 1, from one that was never called, 0; gotRecord
    // alone cannot.
    int records = 0; // FromElementSave calls
    bool gotRecord = false;

protected:
    // A null record means nothing usable was saved for this element; count and label then keep the
    // values they had.
    void FromElementSave(const CounterSave* record) override {
        ++records;
        gotRecord = record != nullptr;
        if (record) {
            count = record->count;
            label = record->label;
        }
    }
    CounterSave ToElementSave() override {
        CounterSave s;
        s.count = count;
        s.label = label;
        return s;
    }
};

class CounterStore : public StoreSaveable<Counter> {};

// MakeCounter looks up Counter's registered fields, and the base named here is what brings in guid
// and _name, so this has to run before an element is made.
void Register() {
    Registry& r = Registry::Get();
    RegisterToolkitDatastoresTypes(r);
    r.Asset<Counter>("Counter", "Tests.Counter").Base<ElementSaveableBase>();
}

// Matches on a part of the message, for texts whose full wording a test does not want to pin down.
bool Mentions(const CapturedLog& log, LogType type, const std::string& part) {
    for (const auto& m : log.messages)
        if (m.type == type && m.text.find(part) != std::string::npos) return true;
    return false;
}

// Binary mode keeps the bytes as they are on disk, which the exact comparisons below depend on.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DatastoreTest : public ::testing::Test {
protected:
    void SetUp() override { Register(); }

    // An element as an asset file would give it: identifier and name through the registered fields.
    Counter* MakeCounter(const std::string& guid, const std::string& name) {
        auto counter = std::make_unique<Counter>();
        ReadContext ctx;
        EXPECT_TRUE(ReadFields(*Registry::Get().Find<Counter>(), *counter,
                               Json{{"guid", guid}, {"_name", name}}, ctx))
            << ctx.FirstError();
        // Stores hold plain pointers, so the fixture owns the elements and keeps them alive until
        // the test ends.
        owned.push_back(std::move(counter));
        return owned.back().get();
    }
    // A store over the given elements (a new "run" each time), initialised.
    std::unique_ptr<CounterStore> MakeStore(const std::string& saveName, std::vector<Counter*> elements) {
        auto store = std::make_unique<CounterStore>();
        store->saveName = saveName;
        store->elements = std::move(elements);
        // The save name and the elements must be in place by now: Initialize loads the file of
        // that name and gives every listed element its record.
        store->Initialize();
        return store;
    }

    // Declared before the elements, so it is destroyed after them.
    TestWorld w;
    std::vector<std::unique_ptr<Counter>> owned;
};

} // namespace

TEST_F(DatastoreTest, NewIdentifiersHaveTheGuidFormAndDiffer) {
    // Groups of 8, 4, 4, 4 and 12 lower-case hexadecimal digits.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    Element a, b;
    EXPECT_TRUE(std::regex_match(a.Guid(), form)) << a.Guid();
    EXPECT_NE(a.Guid(), b.Guid());
    EXPECT_EQ(a.Name(), "Unnamed");
    CounterStore store;
    EXPECT_TRUE(std::regex_match(store.saveName, form));
}

TEST_F(DatastoreTest, SetDataKeepsOneEntryPerIdentifier) {
    StoreSave save;
    save.SetData("a", "1");
    save.SetData("b", "2");
    // The second value for "a" replaces the first instead of adding an entry, so two entries
    // remain after three calls. An unknown identifier reads as an empty string.
    save.SetData("a", "3");
    ASSERT_EQ(save.datas.size(), 2u);
    EXPECT_EQ(save.GetData("a"), "3");
    EXPECT_EQ(save.GetData("b"), "2");
    EXPECT_EQ(save.GetData("c"), "");
}

TEST_F(DatastoreTest, TwoElementsComeBackByIdentifierWhateverTheListOrder) {
    Counter* gold = MakeCounter("11111111-0000-4000-8000-000000000001", "Gold");
    Counter* wood = MakeCounter("11111111-0000-4000-8000-000000000002", "Wood");
    {
        CapturedLog log;
        auto store = MakeStore("bank", {gold, wood});
        // A first launch has no file yet. That is only a warning, and the elements are still
        // initialised, each with one call that passes null.
        EXPECT_TRUE(log.Has(LogType::Warning, "[Save] Error, can not load from path " +
                                                  (w.dataDir() / "bank.save").string() +
                                                  ", file does not exist"));
        EXPECT_FALSE(gold->gotRecord);
        EXPECT_EQ(gold->records, 1);
        gold->count = 12;
        gold->label = "bars";
        wood->count = 3;
        EXPECT_TRUE(store->Save());
    }
    // Each value is a record serialised to text and then stored as a JSON string, hence the
    // escaped quotes. Entries follow the order of the element list, and the whole text is
    // compared, so a change of format or key order shows here.
    EXPECT_EQ(
        ReadFile(w.dataDir() / "bank.save"),
        R"({"datas":[{"guid":"11111111-0000-4000-8000-000000000001","value":"{\"count\":12,\"label\":\"bars\"}"},)"
        R"({"guid":"11111111-0000-4000-8000-000000000002","value":"{\"count\":3,\"label\":\"\"}"}]})");
    // A finished save leaves no temporary file behind.
    EXPECT_FALSE(fs::exists(Engine::TemporaryFileFor(w.dataDir() / "bank.save")));

    // The next run lists them the other way round.
    Counter* wood2 = MakeCounter("11111111-0000-4000-8000-000000000002", "Wood");
    Counter* gold2 = MakeCounter("11111111-0000-4000-8000-000000000001", "Gold");
    // With the list reversed, matching records by position would give gold2 a count of 3 instead
    // of 12.
    auto store = MakeStore("bank", {wood2, gold2});
    EXPECT_TRUE(gold2->gotRecord);
    EXPECT_EQ(gold2->count, 12);
    EXPECT_EQ(gold2->label, "bars");
    EXPECT_EQ(wood2->count, 3);
    EXPECT_EQ(store->GetElementByGuid("11111111-0000-4000-8000-000000000001"), gold2);
    EXPECT_EQ(store->GetElementByName("Wood"), wood2);
    EXPECT_EQ(store->GetElementByName("Stone"), nullptr);
}

TEST_F(DatastoreTest, AfterInitializationWaitsForInitializeOrRunsAtOnce) {
    Counter* c = MakeCounter("g", "C");
    std::vector<std::string> calls;
    // Before Initialize the callbacks are only queued; they run in the order they were added.
    c->AfterInitialization([&] { calls.push_back("first"); });
    c->AfterInitialization([&] { calls.push_back("second"); });
    EXPECT_TRUE(calls.empty());
    auto store = MakeStore("deferred", {c});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // The element is initialised by now, so this callback runs inside the call.
    c->AfterInitialization([&] { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late");
    // Initialising again must not replay the queue: the calls stay first, second and late.
    c->Initialize();
    EXPECT_EQ(calls.size(), 3u) << "a waiting callback runs once";
}

TEST_F(DatastoreTest, APathThatWouldLeaveTheDataDirectoryIsRefused) {
    struct Case {
        DirectoryMode mode;
        std::string directory, fileName, extension;
    };
    // A sibling of the data folder, named after it so that tests running side by side do not look
    // at the same place.
    const fs::path outside = w.dataDir().parent_path() / ("outside-" + w.dataDir().filename().string());
    // The first four cases hide a separator or a climb in the file name or extension, with either
    // kind of slash. The next three leave through the directory: "a/../../b" enters a, returns,
    // then climbs one level above the start, and an absolute path is refused in the relative mode.
    // The last shows that a full path still may not climb through its file name.
    const Case cases[] = {
        {DirectoryMode::RelativeToPersistentDataPath, "", "../escape", "save"},
        {DirectoryMode::RelativeToPersistentDataPath, "", "sub/name", "save"},
        {DirectoryMode::RelativeToPersistentDataPath, "", "sub\\name", "save"},
        {DirectoryMode::RelativeToPersistentDataPath, "", "name", "x/y"},
        {DirectoryMode::RelativeToPersistentDataPath, "..", "escape", "save"},
        {DirectoryMode::RelativeToPersistentDataPath, "a/../../b", "escape", "save"},
        {DirectoryMode::RelativeToPersistentDataPath, outside.string(), "escape", "save"},
        {DirectoryMode::FullPath, outside.string(), "../escape", "save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory + " | " + c.fileName + " | " + c.extension);
        StoreSave save;
        save.saveFileConfig = FileConfiguration{c.mode, c.directory, c.fileName, c.extension};
        // An entry is needed here so that the emptied data after Load proves a reset.
        save.SetData("g", "v");
        CapturedLog log;
        EXPECT_FALSE(save.Save());
        EXPECT_TRUE(log.Has(LogType::Error, "[Save] Error, can not solve conflict with file path name " +
                                                save.saveFileConfig.GetFilePath().string()));
        EXPECT_FALSE(save.Load());
        EXPECT_TRUE(save.datas.empty()) << "a refused load resets the data";
    }
    // A refusal must come before anything is created: neither the outside folder nor a stray file
    // may appear, and the data folder itself stays empty.
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(w.dataDir().parent_path() / "escape.save"));
    EXPECT_TRUE(fs::is_empty(w.dataDir()));

    // Inside the data directory, sub-directories are made as needed.
    StoreSave nested;
    nested.saveFileConfig =
        FileConfiguration{DirectoryMode::RelativeToPersistentDataPath, "saves/a", "slot", "save"};
    EXPECT_TRUE(nested.Save());
    EXPECT_TRUE(fs::exists(w.dataDir() / "saves" / "a" / "slot.save"));
}

TEST_F(DatastoreTest, AnUnreadableSaveFileIsLoadedAsMissingAndKeptAside) {
    // The cases cover text that does not parse, JSON of the wrong shape and values that cannot be
    // held. One bad part rejects the whole file, even when it sits beside a valid "datas" list:
    // 1e309 is above the largest double, about 1.8e308, and an additional "users" key is enough.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"truncated", R"({"datas":[{"guid":"g","value":"{\"count\":5)"},
        {"empty", ""},
        {"wrong shape", R"({"datas":5})"},
        {"entry without guid", R"({"datas":[{"value":"x"}]})"},
        {"another shape", R"({"users": [1, 2]})"},
        {"datas beside other keys", R"({"datas": [], "users": [1, 2]})"},
        {"number beyond double range", R"({"datas":[{"guid":"g","value":"1"}],"n":1e309})"},
        {"nested past every limit",
         R"({"datas":)" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"text that is not UTF-8", "{\"datas\":[{\"guid\":\"g\xff\",\"value\":\"\"}]}"},
    };
    const fs::path path = w.dataDir() / "broken.save";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Also replaces the fresh file that the previous case saved, so each round starts from its
        // own damaged text.
        std::ofstream(path, std::ios::binary) << c.text;
        Counter* counter = MakeCounter("g", "C");
        CapturedLog log;
        auto store = MakeStore("broken", {counter});
        // The log line is the same as for a missing file, and the element likewise gets null.
        EXPECT_TRUE(log.Has(LogType::Warning, "[Save] Error, can not load from path " + path.string() +
                                                  ", file does not exist"));
        EXPECT_FALSE(counter->gotRecord);
        EXPECT_TRUE(store->GetStoreSave()->datas.empty());
        EXPECT_FALSE(fs::exists(path)) << "moved aside, so the next save cannot overwrite it";

        // The next save writes a fresh file and leaves the kept one alone.
        counter->count = 1;
        EXPECT_TRUE(store->Save());
        EXPECT_TRUE(fs::exists(path));
    }
    // Each damaged file is kept under the next free name, so none replaces an earlier one. The
    // first has no number, which makes the suffix equal to the case index from then on: case 1 is
    // in corrupt1 and case 3 in corrupt3.
    EXPECT_EQ(ReadFile(w.dataDir() / "broken.save.corrupt"), cases[0].text);
    EXPECT_EQ(ReadFile(w.dataDir() / "broken.save.corrupt1"), cases[1].text);
    EXPECT_EQ(ReadFile(w.dataDir() / "broken.save.corrupt3"), cases[3].text);
}

TEST_F(DatastoreTest, TextThatIsNotUtf8IsSavedWithReplacementsAndTheRestIntact) {
    Counter* cut = MakeCounter("a", "Cut");
    Counter* plain = MakeCounter("b", "Plain");
    {
        auto store = MakeStore("names", {cut, plain});
        // The byte c3 opens a two-byte UTF-8 character, and its second byte is absent.
        cut->label = "caf\xc3"; // cut inside a character
        plain->label = "gold";
        plain->count = 7;
        CapturedLog log;
        EXPECT_TRUE(store->Save());
        // One warning for two elements: only the damaged one is reported, by identifier and name.
        EXPECT_EQ(log.Count(LogType::Warning), 1u);
        EXPECT_TRUE(Mentions(log, LogType::Warning, "element a (Cut)"));
    }
    Counter* cut2 = MakeCounter("a", "Cut");
    Counter* plain2 = MakeCounter("b", "Plain");
    auto store = MakeStore("names", {cut2, plain2});
    // The bytes ef bf bd are U+FFFD, the replacement character, standing in for the cut one; the
    // letters before it survive.
    EXPECT_EQ(cut2->label, "caf\xef\xbf\xbd");
    EXPECT_EQ(plain2->label, "gold");
    EXPECT_EQ(plain2->count, 7);
}

namespace {
// Its message must reappear in the store's error, which shows that the exception is caught and
// reported by Save.
class FaultyCounter : public Counter {
protected:
    CounterSave ToElementSave() override { throw std::runtime_error("record refused"); }
};
} // namespace

TEST_F(DatastoreTest, AnElementThatFailsToSaveLeavesTheFileAndTheEntriesAsTheyWere) {
    Counter* first = MakeCounter("a", "First");
    auto faulty = std::make_unique<FaultyCounter>();
    ReadContext ctx;
    // FaultyCounter has no registration of its own, so its identifier is set through the fields of
    // Counter.
    ASSERT_TRUE(ReadFields(*Registry::Get().Find<Counter>(), *faulty, Json{{"guid", "z"}}, ctx));
    auto store = MakeStore("all", {first});
    first->count = 1;
    ASSERT_TRUE(store->Save());
    const std::string before = ReadFile(w.dataDir() / "all.save");
    const std::string entry = store->GetStoreSave()->GetData("a");

    // Added last, so the first element has already written its new record when this one throws;
    // only then is there an entry to put back.
    store->elements.push_back(faulty.get());
    // Joining after Initialize, the element has to be given the store's data by hand. The empty
    // deleter makes the pointer a loan, since the store still owns that object.
    faulty->SetStoreSave(std::shared_ptr<StoreSave>(store->GetStoreSave(), [](StoreSave*) {}));
    first->count = 2;
    CapturedLog log;
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(Mentions(log, LogType::Error, "[Save] Error, store all is not saved: record refused"));
    // The entry must again hold the count of 1 from the good save, not 2, so that memory and file
    // agree after the failure.
    EXPECT_EQ(store->GetStoreSave()->GetData("a"), entry) << "the first element's entry is put back";
    EXPECT_EQ(ReadFile(w.dataDir() / "all.save"), before);
}

TEST_F(DatastoreTest, ARecordThatDoesNotReadGivesTheElementNone) {
    // The file itself is valid, but "many" is no integer, so only the record of a fails; b's
    // record reads, though it has no label.
    std::ofstream(w.dataDir() / "records.save")
        << R"({"datas":[{"guid":"a","value":"{\"count\":\"many\"}"},{"guid":"b","value":"{\"count\":4}"}]})";
    Counter* a = MakeCounter("a", "A");
    Counter* b = MakeCounter("b", "B");
    CapturedLog log;
    auto store = MakeStore("records", {a, b});
    EXPECT_FALSE(a->gotRecord);
    // The bad record is turned into one call with null, and the element still counts as
    // initialised.
    EXPECT_EQ(a->records, 1);
    EXPECT_TRUE(a->IsInitialized());
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_TRUE(b->gotRecord);
    EXPECT_EQ(b->count, 4) << "fields absent from a record keep their defaults";
}

TEST_F(DatastoreTest, AFailedWriteLeavesThePreviousFileWhole) {
    Counter* c = MakeCounter("g", "C");
    auto store = MakeStore("safe", {c});
    c->count = 1;
    ASSERT_TRUE(store->Save());
    const std::string before = ReadFile(w.dataDir() / "safe.save");

    // A folder on the temporary file's path blocks the write before the real file is touched, so
    // the earlier save with a count of 1 stays byte for byte.
    fs::create_directory(Engine::TemporaryFileFor(w.dataDir() / "safe.save")); // the temporary file can not be made
    c->count = 2;
    CapturedLog log;
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_EQ(ReadFile(w.dataDir() / "safe.save"), before);
}

TEST_F(DatastoreTest, SavingBeforeInitializeWritesNothing) {
    // Built directly because MakeStore would initialise it. Saving a store that has not loaded is
    // refused with one error, and no file appears.
    CounterStore store;
    store.saveName = "early";
    CapturedLog log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_FALSE(fs::exists(w.dataDir() / "early.save"));
}
