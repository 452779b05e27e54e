// The shared JSON parse every loader uses: objects with many members and long arrays must cost time
// linear in their size (the library's ordered objects alone look every key up while filling).
#include "platform/resources/JsonFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string ObjectOf(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
    return text + "}";
}

void ParseObjectWithManyMembers(benchmark::State& state) {
    const std::string text = ObjectOf(static_cast<int>(state.range(0)));
    Engine::JsonLimits limits;
    limits.maxKeys = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        Engine::Json doc;
        std::string error;
        benchmark::DoNotOptimize(Engine::ParseJsonText(text, doc, error, limits));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseObjectWithManyMembers)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

void RefuseAnObjectPastTheMemberLimit(benchmark::State& state) {
    const std::string text = ObjectOf(200000);
    for (auto _ : state) {
        Engine::Json doc;
        std::string error;
        benchmark::DoNotOptimize(Engine::ParseJsonText(text, doc, error));
    }
}
BENCHMARK(RefuseAnObjectPastTheMemberLimit);

} // namespace
