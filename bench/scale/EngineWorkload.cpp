/*
 * Measures one object count on the engine in four stages: it writes a scene file of identical
 * one-component objects, loads it, steps the world and unloads it. RunEngine drives the stages in
 * that order and fills one FrameFigures, with the load, each frame and the unload timed
 * separately. The component type has to be in the registry before the load, because the file
 * refers to it only by name.
 */
#include "bench/scale/EngineWorkload.h"

#include "bench/scale/Stats.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UISystem.h"

#include <chrono>
#include <fstream>

namespace Bench {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The peer's spinner.gd, in C++: one float advanced every frame.
class BenchSpinner : public Engine::Component {
public:
    float angle = 0;
    void Update() override { angle += GetWorld().GetClock().DeltaTime(); }

    static void Bind(Engine::TypeBuilder<BenchSpinner>& b) { b.Field("angle", &BenchSpinner::angle); }
};

void RegisterBenchTypes(Engine::Registry& r) {
    auto b = r.Component<BenchSpinner>("BenchSpinner", "Bench.BenchSpinner");
    BenchSpinner::Bind(b);
}

std::filesystem::path WriteScene(int objects, const std::filesystem::path& scratch) {
    const std::filesystem::path file = scratch / ("bench_" + std::to_string(objects) + ".json");
    std::ofstream out(file);
    out << "{\"objects\": [\n";
    // The comma goes before each object but the first, so the array has no trailing comma, which
    // JSON forbids.
    for (int i = 0; i < objects; ++i)
        out << (i ? ",\n" : "") << "{\"name\": \"o" << i
            << "\", \"components\": [{\"type\": \"BenchSpinner\"}]}";
    out << "\n]}\n";
    return file;
}

} // namespace

FrameFigures RunEngine(int objects, int frames, const std::filesystem::path& scratch) {
    constexpr int kWarmup = 10;
    constexpr float kDt = 1.0f / 60.0f;
    RegisterBenchTypes(Engine::Registry::Get());
    FrameFigures f;
    f.objects = objects;
    const std::filesystem::path file = WriteScene(objects, scratch);

    Engine::WorldSettings settings;
    settings.assetsDir = scratch;
    Engine::World world(settings);
    world.AddSystem<Engine::UISystem>(world);
    Engine::SceneLoader& loader = Engine::SceneLoader::Of(world);
    loader.GetBuildList(); // reads (and reports) the build list outside the timed load

    auto start = Clock::now();
    std::string error;
    Engine::Scene* scene = loader.LoadScene(file.string(), Engine::LoadSceneMode::Single, &error);
    f.loadMs = MsSince(start);
    // After a failed load ok stays false and the frame figures stay 0; the load time is still
    // filled in.
    if (!scene) {
        f.error = error;
        return f;
    }

    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    // The first 10 steps run but are not recorded: with 300 frames the loop makes 310 steps and
    // keeps 300 samples.
    for (int i = 0; i < kWarmup + frames; ++i) {
        start = Clock::now();
        world.Step(kDt);
        if (i >= kWarmup) times.push_back(MsSince(start));
    }
    f.frames = frames;
    f.frameMedianMs = Percentile(times, 0.5);
    f.frameP99Ms = Percentile(times, 0.99);

    start = Clock::now();
    world.UnloadScene(*scene);
    world.Step(kDt); // the deferred destroys run at the end of this frame
    f.unloadMs = MsSince(start);
    // A component that survives the unload fails the run, though the timings taken so far stay in
    // the result.
    f.ok = world.LiveComponentCount() == 0;
    if (!f.ok) f.error = "components left after the unload";
    return f;
}

} // namespace Bench
