#include "platform/model/ModelCache.h"

#include "platform/model/ModelLoader.h"
#include "platform/runtime/World.h"

namespace Engine {

std::shared_ptr<const Model> ModelCache::Load(World& world, const std::string& file, std::string& error) {
    ModelCache& cache = world.Shared().Get<ModelCache>();
    auto [it, fresh] = cache.files.try_emplace(file);
    if (fresh) {
        const std::filesystem::path relative(file);
        auto model = std::make_shared<Model>();
        if (file.empty()) {
            it->second.error = "no model file named";
        } else if (relative.is_absolute() || relative.lexically_normal().string().rfind("..", 0) == 0) {
            it->second.error = file + ": a model file must lie under the assets folder";
        } else if (LoadModelFile(world.AssetsDir() / relative, file, *model, it->second.error)) {
            it->second.model = std::move(model);
        }
    }
    error = it->second.error;
    return it->second.model;
}

} // namespace Engine
