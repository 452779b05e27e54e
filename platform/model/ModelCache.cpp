/*
 * Keeps one entry per file name in the world's shared cache, so the first Load reads the file and
 * later ones return the same model or the same error.
 */
#include "platform/model/ModelCache.h"

#include "platform/model/ModelLoader.h"
#include "platform/runtime/World.h"

namespace Engine {

std::shared_ptr<const Model> ModelCache::Load(World& world, const std::string& file, std::string& error) {
    ModelCache& cache = world.Shared().Get<ModelCache>();
    auto [it, fresh] = cache.files.try_emplace(file);
    if (fresh) {
        auto model = std::make_shared<Model>();
        // A failed read stays cached as well, with a null model.
        if (Read(world.AssetsDir(), file, *model, it->second.error)) it->second.model = std::move(model);
    }
    error = it->second.error;
    return it->second.model;
}

bool ModelCache::Read(const std::filesystem::path& assets, const std::string& file, Model& out,
                      std::string& error) {
    const std::filesystem::path relative(file);
    if (file.empty()) {
        error = "no model file named";
        return false;
    }
    // Normalising first exposes a path that climbs out midway: "a/../../b" becomes "../b".
    if (relative.is_absolute() || relative.lexically_normal().string().rfind("..", 0) == 0) {
        error = file + ": a model file must lie under the assets folder";
        return false;
    }
    return LoadModelFile(assets / relative, file, out, error);
}

} // namespace Engine
