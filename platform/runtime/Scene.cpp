/*
 * Looks up root objects by name, passing over destroyed ones, and hands the rest of a path to the
 * root found.
 */
#include "platform/runtime/Scene.h"

namespace Engine {

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (!r->IsDestroyed() && r->Name() == name) return r.get();
    return nullptr;
}

SceneObject* Scene::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    // "Root/a/b" splits into "Root" and "a/b"; without a slash, npos makes substr take the whole
    // path.
    SceneObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindChild(path.substr(slash + 1));
}

} // namespace Engine
