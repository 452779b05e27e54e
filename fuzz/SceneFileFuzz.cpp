// Scene, template and data-asset files: the input is read as each of the three, as a designer's
// file would be. Whatever it holds, reading ends with the scene built or with errors, never a crash.
#include "tests/platform/scene/SceneTestTypes.h"

#include "fuzz/FuzzWorld.h"
#include "platform/resources/JsonFile.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/World.h"
#include "platform/scene/ObjectTree.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneReadContext.h"
#include "toolkit/levels/ToolkitLevelsTypes.h"
#include "toolkit/menus/MenusTypes.h"
#include "toolkit/remote/ToolkitRemoteTypes.h"

#include <cstdint>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The parent folders are made first because ofstream does not create them. Truncation leaves no
// tail of a longer earlier input, and the temporary stream closes at the end of the statement, so
// the file is complete before it is read.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// What references in the input can reach.
void WriteAssets(const fs::path& assets) {
    Write(assets / "resources/Gold.json", R"({"type": "Payload", "fields": {"value": 42}})");
    // A second asset type, so that a reference in the input can also name an asset of a different
    // type than Gold's.
    Write(assets / "resources/Other.json", R"({"type": "OtherAsset"})");
    for (const char* n : {"1", "2"})
        Write(assets / "resources" / (std::string("Location") + n + ".json"),
              std::string(R"({"type": "SceneLevelData", "fields": {"m_id": "location-)") + n +
                  R"(", "m_sceneReference": {"sceneBuildIndex": 1, "sceneName": "Location1"}}})");
    // The component's target refers to "c", the template's own id, so that building it involves a
    // reference within itself.
    Write(
        assets / "templates/Crate.json",
        R"({"name": "Crate", "id": "c", "components": [{"type": "Widget", "fields": {"target": {"ref": "c"}}}]})");
}

struct Setup {
    // Runs inside FuzzWorld's constructor before the world exists, so the types are registered and
    // the assets are on disk by the time it is made.
    PlacerFuzz::FuzzWorld fuzz{"scene", [](const fs::path& root, Engine::WorldSettings& s) {
                                   SceneTests::RegisterSceneTestTypes();
                                   VorplexTools::RegisterToolkitLevelsTypes(Engine::Registry::Get());
                                   VorplexTools::RegisterToolkitMenusTypes(Engine::Registry::Get());
                                   VorplexTools::RegisterToolkitRemoteTypes(Engine::Registry::Get());
                                   WriteAssets(root / "assets");
                                   s.assetsDir = root / "assets";
                                   s.dataDir = root / "data";
                                   // FuzzWorld creates only the root, so the separate data folder
                                   // is made here.
                                   fs::create_directories(s.dataDir);
                               }};
    // These two alias members of `fuzz` and must stay declared after it, since members are
    // initialised in declaration order.
    fs::path& root = fuzz.root;
    std::unique_ptr<Engine::World>& world = fuzz.world;

    // A fixed wall clock lets an input replay with the same time on a later run.
    Setup() { world->GetClock().SetSimulatedWall(1767225600.0, 0); }
};

// Built on the first input and reused by the later ones; the registrations and asset files are
// therefore made once per process.
Setup& State() {
    static Setup setup;
    return setup;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup& s = State();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::World& world = *s.world;

    // As a scene file, through the loader a run uses; a scene that loads is built and unloaded.
    Write(s.root / "assets/scenes/Fuzz.json", text);
    std::string error;
    // Unloading at once keeps scenes from piling up in the world that the inputs share. A refused
    // file is an accepted outcome, so the error text is not examined.
    if (Engine::Scene* scene = Engine::SceneLoader::Of(world).LoadScene(
            "scenes/Fuzz.json", Engine::LoadSceneMode::Additive, &error))
        world.UnloadScene(*scene);
    // The world steps even after a refused load, so work left by this input runs before the next
    // one.
    world.Step(1.0f / 60.0f);

    Engine::Json doc;
    // Text that is not JSON has already been through the scene loader and has nothing to offer the
    // two readers below.
    if (!Engine::ParseJsonText(text, doc, error)) return 0;
    {
        // As a template: one object definition.
        Engine::SceneReadContext ctx(&world.Resources());
        ctx.file = "Fuzz-template.json";
        Engine::ObjectTree tree(ctx);
        // The order matters: references are resolved only once the tree has been read, and the
        // context is asked last so that it covers errors from both steps. Nothing is built
        // otherwise.
        if (tree.ReadRoot(doc, "Fuzz") && tree.ResolveReferences() && ctx.Ok()) {
            Engine::Scene& scene = world.CreateScene("FuzzTemplate");
            tree.Build(world, scene);
            world.UnloadScene(scene);
            world.Step(1.0f / 60.0f);
        }
    }
    {
        // As a data asset.
        Engine::SceneReadContext ctx(&world.Resources());
        ctx.file = "Fuzz-asset.json";
        if (auto asset = Engine::ResourceStore::ReadAsset(doc, ctx)) {
            // Named before OnLoaded, so the hook can already see the name.
            asset->SetName("Fuzz");
            asset->OnLoaded();
        }
    }
    return 0;
}
