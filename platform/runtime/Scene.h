#pragma once
// A loaded scene: its root objects, its name and path, and its index in the build list (-1 when it
// is not in the list). The world owns scenes; one of them is the scene kept across loads.
#include "platform/runtime/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene {
public:
    Scene(World& world, std::string name, std::string path, int buildIndex, std::uint64_t handle)
        : world_(world), name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex),
          handle_(handle) {}

    World& GetWorld() const { return world_; }
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    int BuildIndex() const { return buildIndex_; }
    std::uint64_t Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_ && !unloading_; }
    bool IsUnloading() const { return unloading_; }

    // Live root objects in order.
    std::vector<SceneObject*> GetRootObjects() const;
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject* FindRoot(const std::string& name) const;
    // "Root/child/grandchild".
    SceneObject* Find(const std::string& path) const;

private:
    friend class World;
    friend class SceneObject;
    friend class Transform;

    World& world_;
    std::string name_, path_;
    int buildIndex_;
    std::uint64_t handle_;
    bool loaded_ = true;
    bool unloading_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace Engine
