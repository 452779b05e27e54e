/*
 * Turns a JSON object definition into a template that can be spawned repeatedly, and connects such
 * templates to the world's resource store. Load and Build run the same read and resolve steps over
 * an ObjectTree; Load discards that tree and keeps the JSON, while Build goes on to create the
 * objects. InstallSceneResources sets the callbacks through which the store reaches this code.
 */
#include "platform/scene/JsonTemplate.h"

#include "platform/resources/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/scene/ObjectTree.h"
#include "platform/scene/SceneReadContext.h"

namespace Engine {

std::string JoinErrors(const ReadContext& ctx) {
    std::string out;
    for (const auto& e : ctx.Errors())
        out += (out.empty() ? "" : "\n") + e;
    return out;
}

std::filesystem::path TemplatePath(const std::filesystem::path& assetsDir, const std::string& name) {
    return assetsDir / "templates" / (name + ".json");
}

std::unique_ptr<JsonTemplate> JsonTemplate::Load(const std::filesystem::path& file, const std::string& name,
                                                 ResourceStore& store, std::string& error) {
    Json doc;
    if (!ParseJsonFile(file, doc, error)) return nullptr;
    // A full read into throw-away components finds every error now rather than at the first spawn.
    SceneReadContext ctx(&store);
    ctx.file = file.string();
    ObjectTree tree(ctx);
    // References are resolved only after the read succeeds, so a broken definition does not also
    // report ids that are missing because of it.
    const bool ok = tree.ReadRoot(doc, name) && tree.ResolveReferences();
    if (!ok || !ctx.Ok()) {
        error = JoinErrors(ctx);
        return nullptr;
    }
    auto t = std::unique_ptr<JsonTemplate>(new JsonTemplate(std::move(doc), file.string(), store));
    t->SetName(name);
    return t;
}

SceneObject* JsonTemplate::Build(Scene& scene, SceneObject* parent) const {
    SceneReadContext ctx(&store_);
    ctx.file = file_;
    ObjectTree tree(ctx);
    if (!tree.ReadRoot(definition_, Name()) || !tree.ResolveReferences()) {
        // Checked at load; only a resource changed since then can get here.
        Debug::LogError(JoinErrors(ctx));
        return nullptr;
    }
    // ReadRoot ran once, so there is exactly one root; its entry can be null when that root is
    // itself a template copy that failed to build.
    return tree.Build(scene.GetWorld(), scene, parent).front();
}

void InstallSceneResources(World& world) {
    ResourceStore& store = world.Resources();
    const std::filesystem::path assets = world.AssetsDir();
    // The callback outlives this call, so assets is captured by value; store is captured by
    // reference and is the very object that receives the callback.
    store.SetTemplateLoader([&store, assets](const std::string& name,
                                             std::string& error) -> std::unique_ptr<ObjectTemplate> {
        // Names come from data files: they stay inside the templates folder.
        if (name.empty() || name.find("..") != std::string::npos || std::filesystem::path(name).is_absolute())
            return nullptr;
        const auto file = TemplatePath(assets, name);
        if (!FileExists(file, error)) return nullptr;
        return JsonTemplate::Load(file, name, store, error);
    });
    store.SetReadContextFactory([&store] { return std::make_unique<SceneReadContext>(&store); });
}

} // namespace Engine
