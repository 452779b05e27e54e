#pragma once
// A scene load or unload in progress. The scene loader advances it once a frame; the watcher polls
// IsDone and Progress, or listens to OnCompleted.
#include "platform/base/Event.h"
#include "platform/reflection/Binding.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Scene;
class World;

enum class LoadSceneMode { Single = 0, Additive = 1 };
void Bind(Engine::TypeBuilder<LoadSceneMode>& b);

// The full load parameters; only the mode exists.
struct LoadSceneParameters {
    LoadSceneMode loadSceneMode = LoadSceneMode::Single;
    LoadSceneParameters() = default;
    explicit LoadSceneParameters(LoadSceneMode mode) : loadSceneMode(mode) {}
};

// The full unload options; an unload always removes the whole scene.
enum class UnloadSceneOptions { None = 0 };

class SceneOperation {
public:
    explicit SceneOperation(World& world) : world_(world) {}

    bool IsDone() const { return done_; }
    // From 0 to 1; it stays below 1 until the operation is done.
    float Progress() const { return progress_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // The scene loaded (once done); null when the load failed or the scene is gone again.
    Scene* GetScene() const;
    // Raised once, when the operation is done (after the scene-loaded notification).
    Event<>& OnCompleted() { return completed_; }

private:
    friend class SceneLoader;

    World& world_;
    std::uint64_t sceneHandle_ = 0;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
    Event<> completed_;
};

using SceneOperationPtr = std::shared_ptr<SceneOperation>;

} // namespace Engine
