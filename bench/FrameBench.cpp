// The cost of the frame loop and of the lookups the game leans on, at scene sizes a location has.
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

// One addition per Update, so the time measured is mostly the frame loop reaching each component,
// not work done inside it.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += GetWorld().GetClock().DeltaTime(); }
};
struct Rare : Component {};

// Never ends by itself, and writes through n on each wake-up, so the counter must outlive the last
// step. At 1/60 s a step, 0.1 s is about six steps: in most frames a routine is only waiting,
// which is the case to measure.
Routine Tick(int* n) {
    for (;;) {
        ++*n;
        co_await WaitForSeconds(0.1);
    }
}

void FrameWithComponents(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("Bench");
    for (int i = 0; i < state.range(0); ++i)
        world.CreateObject("o", nullptr, &scene)->AddComponent<Spinner>();
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithComponents)->Arg(100)->Arg(1000)->Arg(10000);

void FindFirstAmongMany(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("Bench");
    for (int i = 0; i < state.range(0); ++i)
        world.CreateObject("o", nullptr, &scene)->AddComponent<Spinner>();
    // Created after all the Spinners, so a search that went through objects in creation order
    // would have to pass every one of them first.
    world.CreateObject("rare", nullptr, &scene)->AddComponent<Rare>();
    for (auto _ : state)
        benchmark::DoNotOptimize(world.FindFirst<Rare>());
}
BENCHMARK(FindFirstAmongMany)->Arg(1000)->Arg(10000);

void RoutinesWaiting(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("Bench");
    int ticks = 0;
    for (int i = 0; i < state.range(0); ++i)
        world.CreateObject("o", nullptr, &scene)->AddComponent<Rare>()->StartRoutine(Tick(&ticks));
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RoutinesWaiting)->Arg(100)->Arg(1000);

void SpawnAndDestroy(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("Bench");
    world.SetActiveScene(&scene);
    CodeTemplate piece("Piece", [](SceneObject& root) { root.AddComponent<Spinner>(); });
    // Each iteration makes and destroys 50 pieces, then steps once, so removal work left to the
    // frame is timed too and objects do not pile up between iterations.
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i)
            world.Destroy(world.Instantiate(piece, Vector3(0), IdentityRotation()));
        world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(SpawnAndDestroy);

} // namespace
