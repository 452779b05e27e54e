// The models: how long each file under assets/models takes to read (the goal: under 5 ms), and a
// frame at phone size (540 x 1170) of a location's worth of them seen by the game's camera: the
// desert and the sky, the hero walking, workers, the stage coach, the stations and props, drawn by
// the renderer on whatever GL ES 3 the machine has. Counters: frames a second and the frame's draw
// calls. Run: build/release/bench/placer_model_bench
#include "bench/render/HiddenWindow.h"
#include "platform/animation/AnimationController.h"
#include "platform/camera/Camera.h"
#include "platform/model/ModelLoader.h"
#include "platform/model/ModelRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace Engine;

namespace {

constexpr int kWidth = 540, kHeight = 1170;
// Defined above the BENCHMARK lines on purpose: ModelArgs runs while this file's statics are being
// initialised, in order of definition, and already needs the path.
const std::filesystem::path kAssets = std::filesystem::path(PLACER_SOURCE_DIR) / "assets";

std::vector<std::filesystem::path> ModelFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(kAssets / "models"))
        if (e.path().extension() == ".glb") files.push_back(e.path());
    // A directory iterator gives no fixed order, and a benchmark's argument is an index into this
    // list. Sorting lets ModelArgs and each later call of LoadModel agree on which file a number
    // means.
    std::sort(files.begin(), files.end());
    return files;
}

// Parsing and building the meshes from bytes already read: the file's own cost.
void LoadModel(benchmark::State& state) {
    const auto file = ModelFiles()[static_cast<std::size_t>(state.range(0))];
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The model and the error string are made anew each time round, so destroying the model is
    // timed along with building it. Reading the file stays outside.
    for (auto _ : state) {
        Model m;
        std::string error;
        if (!LoadModelBytes(bytes.data(), bytes.size(), file.filename().string(), m, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(m);
    }
    state.SetLabel(file.filename().string());
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// Registers one run per model file, 0 to the count less one; LoadModel sets the file name as the
// label, since the number alone says little.
void ModelArgs(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < ModelFiles().size(); ++i)
        b->Arg(static_cast<int>(i));
    b->Unit(benchmark::kMillisecond);
}

// Makes an object that is still inactive. The caller can go on adding components and clips to it,
// and must put it in the list that BuildScene activates at the end, or it stays off.
SceneObject* Place(World& world, Scene& scene, const char* file, Vector3 at, float turn = 0,
                   MeshRenderer::Material material = MeshRenderer::Material::Lit) {
    SceneObject* o = world.CreateObject(file, nullptr, &scene);
    o->SetActive(false);
    o->GetTransform().SetPosition(at);
    o->GetTransform().SetEulerAngles({0, turn, 0});
    auto* m = o->AddComponent<ModelRenderer>();
    m->model = std::string("models/") + file + ".glb";
    m->material = material;
    // Only lit models get the blob shadow; the unlit desert and sky go without.
    m->blobShadow = material == MeshRenderer::Material::Lit;
    return o;
}

// `world` false: without the desert and the sky, to see what the backdrop costs.
void BuildScene(World& world, bool backdrop) {
    Scene& scene = world.CreateScene("Bench");
    SceneObject* camera = world.CreateObject("Camera", nullptr, &scene);
    camera->SetTag(Camera::kMainCameraTag);
    camera->GetTransform().SetPosition({0, 11, -9});
    // Pitched 50 degrees down from a height of 11, the view's centre meets the ground 11 / tan 50
    // = 9.2 ahead, at z = 0.2, beside the hero at the origin.
    camera->GetTransform().SetEulerAngles({50, 0, 0});
    camera->AddComponent<Camera>();
    std::vector<SceneObject*> placed;
    if (backdrop) {
        placed.push_back(Place(world, scene, "Desert", {0, 0, 0}, 0, MeshRenderer::Material::Unlit));
        placed.push_back(Place(world, scene, "Sky", {0, 0, 0}, 0, MeshRenderer::Material::Unlit));
    }
    SceneObject* hero = Place(world, scene, "Prospector", {0, 0, 0});
    auto* animator = hero->AddComponent<AnimationController>();
    // The parameter starts true and nothing here changes it, so the walk clip's condition holds
    // throughout the run.
    animator->parameters = {{"isMoving", AnimatorParameterType::Bool, 0, 0, true}};
    hero->GetComponent<ModelRenderer>()->clips = {{"walk", {"isMoving"}, {}}};
    placed.push_back(hero);
    for (int i = 0; i < 4; ++i) {
        SceneObject* w = Place(world, scene, "Worker", {-4.0f + 2.5f * i, 0, 6}, 180);
        w->GetComponent<ModelRenderer>()->defaultClip = "dig";
        placed.push_back(w);
    }
    SceneObject* coach = Place(world, scene, "StageCoach", {3, 0, 12}, 90);
    coach->GetComponent<ModelRenderer>()->defaultClip = "trot";
    placed.push_back(coach);
    placed.push_back(Place(world, scene, "Furnace", {-3.5f, 0, 3}));
    placed.push_back(Place(world, scene, "Crucible", {-2, 0, 1}));
    placed.push_back(Place(world, scene, "SieveTub", {2.5f, 0, 1}));
    placed.push_back(Place(world, scene, "Sieve", {2.5f, 0.7f, 1}));
    placed.push_back(Place(world, scene, "TechTable", {3.5f, 0, 4}));
    for (int i = 0; i < 3; ++i)
        placed.push_back(Place(world, scene, "ConvertStall", {-4.0f + 4.0f * i, 0, 9}));
    for (int i = 0; i < 4; ++i)
        placed.push_back(Place(world, scene, "UnlockPad", {-4.5f + 3.0f * i, 0, -2.5f}));
    placed.push_back(Place(world, scene, "PayPad", {3, 0, 8.5f}));
    placed.push_back(Place(world, scene, "MineEntrance", {-5, 0, 15}));
    for (int i = 0; i < 6; ++i)
        placed.push_back(Place(world, scene, "RiverBank", {6, 0, -6.0f + 10.0f * i}, 90));
    const char* props[] = {"Cactus", "Rock", "Tent", "Fence"};
    // Scatters the props by remainders instead of random numbers, so each run draws the same
    // scene. For i = 1: a Rock at x = -7 + 37 % 15 = 0, z = -4 + 53 % 22 = 5, turned 41 degrees.
    // The x and z pairs repeat only after 330 steps, so no two of the 40 share a place.
    for (int i = 0; i < 40; ++i)
        placed.push_back(Place(world, scene, props[i % 4],
                               {-7.0f + static_cast<float>((i * 37) % 15), 0, -4.0f + static_cast<float>((i * 53) % 22)},
                               static_cast<float>(i * 41 % 360)));
    // Last, once every model, material, animator and clip is set.
    for (SceneObject* o : placed)
        o->SetActive(true);
}

void ModelSceneFrame(benchmark::State& state) {
    // Static, because the library may call this function several times per argument: the window is
    // opened once and outlives each call's world and renderer.
    static HiddenWindow gl(kWidth, kHeight);
    if (!gl.ok) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    WorldSettings settings;
    settings.assetsDir = kAssets;
    World world(settings);
    world.GetScreen().SetSize(kWidth, kHeight);
    world.AddSystem<UISystem>(world);
    std::string error;
    Renderer& renderer = world.AddSystem<Renderer>(world, nullptr);
    if (!renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    BuildScene(world, state.range(0) != 0);
    // Three untimed frames keep first-frame work out of the figure.
    world.StepFrames(3, 1.0f / 60.0f);
    renderer.Finish();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        // Inside the loop, so its cost counts towards the frame.
        renderer.Finish();
    }
    // A rate counter is divided by the elapsed time: 200 iterations in 2 s show as 100.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    state.counters["instances"] = renderer.Stats().meshInstances;
}

BENCHMARK(LoadModel)->Apply(ModelArgs);
// The two arguments run the scene with the backdrop and without; their difference is its cost.
// Wall time is used because CPU time would miss waiting on the graphics driver.
BENCHMARK(ModelSceneFrame)->ArgName("backdrop")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
