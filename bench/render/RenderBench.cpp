// The frame at phone size (540 x 1170) with N instanced pieces and a HUD, drawn by the renderer on
// whatever GL ES 3 the machine has (Mesa's software renderer with no display: SDL's offscreen
// driver), next to the same frame stepped without drawing. Run: build/release/bench/placer_render_bench
#include "bench/render/HiddenWindow.h"
#include "platform/camera/Camera.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace Engine;

namespace {

// The hidden window and the world's screen both take this size, and the HUD's reference resolution
// and offsets in BuildScene are written for the same 540 x 1170, so change them together.
constexpr int kWidth = 540, kHeight = 1170;

// The piece's look: gold bars (boxes, 12 triangles) or nuggets (low-poly spheres, about 200).
void BuildScene(World& world, int pieces, PrimitiveShape shape) {
    Scene& scene = world.CreateScene("Bench");
    // Lives until the function returns, so it spans all the objects created below.
    World::CreationBatch batch(world);
    SceneObject* camera = world.CreateObject("Camera", nullptr, &scene);
    camera->SetTag(Camera::kMainCameraTag);
    // From height 30, a pitch of 48 degrees meets the ground about 30 / tan 48 = 27 units ahead,
    // at z = -1, close to the middle of the field of pieces.
    camera->GetTransform().SetPosition({0, 30, -28});
    camera->GetTransform().SetEulerAngles({48, 0, 0});
    camera->AddComponent<Camera>();
    SceneObject* ground = world.CreateObject("Ground", nullptr, &scene);
    ground->GetTransform().SetLocalScale({120, 1, 120});
    auto* g = ground->AddComponent<MeshRenderer>();
    g->shape = PrimitiveShape::Plane;
    g->color = Color(0.9f, 0.78f, 0.55f, 1);
    // The field stays about 40 units wide whatever the count, so more pieces means smaller ones
    // and not a wider view. 1,000 pieces give side 32 and spacing 1.25; 10,000 give side 100 and
    // spacing 0.4.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pieces))));
    const float spacing = 40.0f / static_cast<float>(side);
    for (int i = 0; i < pieces; ++i) {
        SceneObject* o = world.CreateObject("Piece", nullptr, &scene);
        // Column i % side, row i / side, shifted by half the side to sit around the origin. With
        // side 32 the first column is at (0 - 16) * 1.25 = -20 and the last at 18.75.
        o->GetTransform().SetPosition({(static_cast<float>(i % side) - side * 0.5f) * spacing, 0.2f,
                                       (static_cast<float>(i / side) - side * 0.5f) * spacing});
        o->GetTransform().SetLocalScale(Vector3(spacing * 0.6f, 0.4f, spacing * 0.4f));
        auto* r = o->AddComponent<MeshRenderer>();
        r->shape = shape;
        r->color = Color(0.95f, 0.75f, 0.2f, 1);
        r->blobShadow = true;
    }
    // A HUD: counters with icons and labels along the top, a big button at the bottom.
    SceneObject* canvas = world.CreateObject("Hud", nullptr, &scene);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->referenceResolution = Vector2(540, 1170);
    for (int i = 0; i < 5; ++i) {
        SceneObject* icon = world.CreateObject("Icon", canvas, &scene);
        RectTransform& rt = RectTransform::Of(*icon);
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetSizeDelta({40, 40});
        // Offsets from the top left corner: x runs 40, 140, 240, 340, 440, which fits the 540
        // width.
        rt.SetAnchoredPosition({40.0f + 100.0f * i, -40});
        icon->AddComponent<Image>()->color = Color(0.9f, 0.6f, 0.1f, 1);
        // A child of its icon, so it is placed relative to the icon and moves with it.
        SceneObject* label = world.CreateObject("Count", icon, &scene);
        RectTransform::Of(*label).SetSizeDelta({60, 40});
        RectTransform::Of(*label).SetAnchoredPosition({50, 0});
        auto* t = label->AddComponent<Text>();
        t->text = std::to_string(1234 * (i + 1));
        t->fontSize = 22;
    }
    SceneObject* button = world.CreateObject("Play", canvas, &scene);
    RectTransform::Of(*button).SetSizeDelta({300, 90});
    RectTransform::Of(*button).SetAnchoredPosition({0, -400});
    button->AddComponent<Image>()->color = Color(0.2f, 0.6f, 0.3f, 1);
    SceneObject* caption = world.CreateObject("Label", button, &scene);
    // Anchored to the button's opposite corners with no extra size, the caption fills the button's
    // 300 x 90 rectangle and the text is centred in that.
    RectTransform::Of(*caption).SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(*caption).SetSizeDelta({0, 0});
    auto* t = caption->AddComponent<Text>();
    t->text = "Play";
    t->fontSize = 36;
    t->alignment = TextAnchor::MiddleCenter;
}

// One GL context for the whole process, made on the first call and reused by later runs. Only the
// drawing path calls this, so the undrawn benchmark needs no context.
HiddenWindow& Gl() {
    static HiddenWindow context(kWidth, kHeight);
    return context;
}

// The body both benchmarks share. Without `draw` no Renderer is added and GL is not touched, so
// the gap between the two timings is the cost of drawing. The benchmark library may call this
// several times while it settles on an iteration count; each call builds a new world, outside the
// timed loop.
void Frame(benchmark::State& state, bool draw) {
    const int pieces = static_cast<int>(state.range(0));
    const auto shape = static_cast<PrimitiveShape>(state.range(1));
    if (draw && !Gl().ok) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    World world;
    world.GetScreen().SetSize(kWidth, kHeight);
    world.AddSystem<UISystem>(world);
    // Stays null when not drawing; the Finish calls below test it.
    Renderer* renderer = nullptr;
    if (draw) {
        std::string error;
        renderer = &world.AddSystem<Renderer>(world, nullptr);
        if (!renderer->Init(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    BuildScene(world, pieces, shape);
    world.StepFrames(3, 1.0f / 60.0f); // meshes and glyphs uploaded
    // Waits out the warm-up's GPU work, so that the first timed frame does not pay for it.
    if (renderer) renderer->Finish();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        if (renderer) renderer->Finish(); // the frame is done, not only queued
    }
    state.counters["pieces"] = pieces;
}

void FrameDrawn(benchmark::State& state) {
    Frame(state, true);
}
void FrameNotDrawn(benchmark::State& state) {
    Frame(state, false);
}

// The order {n, shape} must match Frame, which reads the count from range(0) and the shape from
// range(1). Two shapes by two counts make four runs for each benchmark.
void Sizes(benchmark::internal::Benchmark* b) {
    for (int shape : {static_cast<int>(PrimitiveShape::Box), static_cast<int>(PrimitiveShape::Sphere)})
        for (int n : {1000, 10000})
            b->Args({n, shape});
    b->ArgNames({"pieces", "shape"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(FrameNotDrawn)->Apply(Sizes);
BENCHMARK(FrameDrawn)->Apply(Sizes);

} // namespace
