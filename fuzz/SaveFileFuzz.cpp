// Datastore save files: the input is a store's save file on the disk. Loading it either hands each
// element its record or keeps the file aside; saving afterwards always writes a file that loads back.
#include "fuzz/FuzzWorld.h"
#include "toolkit/core/datastores/ElementSaveable.h"
#include "toolkit/core/datastores/StoreSaveable.h"

#include <cstdint>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace VorplexTools;

struct CounterSave : ElementSave {
    int count = 0;
    std::string label;
    std::vector<float> values;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CounterSave, count, label, values)

class Counter : public ElementSaveable<CounterSave> {
public:
    explicit Counter(std::string id) { guid = std::move(id); }
    CounterSave state;

protected:
    void FromElementSave(const CounterSave* record) override {
        if (record) state = *record;
    }
    CounterSave ToElementSave() override { return state; }
};

class CounterStore : public StoreSaveable<Counter> {};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PlacerFuzz::FuzzWorld setup("save");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(setup.root, ec))
        fs::remove(entry.path(), ec);
    std::ofstream(setup.root / "fuzz.save", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Counter a("a"), b("b");
    CounterStore store;
    store.saveName = "fuzz";
    store.elements = {&a, &b};
    store.Initialize();
    // Whatever was read, what is saved now reads back the same.
    a.state.count += 1;
    if (!store.Save()) __builtin_trap();
    Counter a2("a"), b2("b");
    CounterStore again;
    again.saveName = "fuzz";
    again.elements = {&a2, &b2};
    again.Initialize();
    if (a2.state.count != a.state.count || b2.state.values.size() != b.state.values.size()) __builtin_trap();
    return 0;
}
