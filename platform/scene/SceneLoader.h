#pragma once
// Scene loading, a world service: scenes of the build list by name, path or build index, scene files
// by path, and scenes the program builds itself; loaded at once or spread over frames, in single mode
// (every loaded scene is unloaded first; objects kept across loads stay) or added to those loaded.
// It also makes the resource store read object templates and resolve references (InstallSceneResources).
//
// An asynchronous load reads the file over several frames (parsing, then a few root objects a frame,
// then checking references); the scene and its objects appear on the frame the operation is done,
// all at once, and the scene-loaded notification follows their creation hooks. A file with any
// error creates nothing: the operation ends failed and the errors are logged.
#include "platform/base/Event.h"
#include "platform/runtime/World.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/SceneOperation.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneFile;

class SceneLoader final : public WorldSystem {
public:
    explicit SceneLoader(World& world);
    ~SceneLoader() override;

    // The world's scene loader, added on first use.
    static SceneLoader& Of(World& world);

    // A scene made by code, loadable by name (and by build index when the build list names it).
    using SceneBuilder = std::function<void(World&, Scene&)>;
    void RegisterBuiltInScene(const std::string& name, SceneBuilder builder);

    // assets/scenes/build.json, read on first use.
    const BuildList& GetBuildList();
    std::filesystem::path BuildListPath() const;

    // Loads at once. Null with every error in `error` when the scene is unknown or its file malformed.
    Scene* LoadScene(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single,
                     std::string* error = nullptr);
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single,
                     std::string* error = nullptr);

    // Starts a load that the following frames carry out. Never null; an unknown scene gives an
    // operation that ends failed on the next frame.
    SceneOperationPtr LoadSceneAsync(const std::string& nameOrPath,
                                     LoadSceneMode mode = LoadSceneMode::Single);
    SceneOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    // Starts unloading: the scene leaves the loaded scenes at once, its objects are destroyed at the
    // end of the frame, and the operation is done on the frame after that.
    SceneOperationPtr UnloadSceneAsync(Scene* scene);
    SceneOperationPtr UnloadSceneAsync(const std::string& nameOrPath);
    SceneOperationPtr UnloadSceneAsync(int buildIndex);

    // The first loaded scene with this build index, or null.
    Scene* SceneByBuildIndex(int buildIndex) const;

    // Raised when a scene has been loaded, after its objects' creation hooks.
    Event<Scene&, LoadSceneMode>& OnSceneLoaded() { return sceneLoaded_; }

    // Root objects read per frame by an asynchronous load, counted in objects.
    std::size_t objectsPerFrame = 64;

    void EarlyUpdate() override;
    void EndFrame() override;

private:
    struct Source {
        std::string name;
        std::string path;
        std::filesystem::path file; // empty for a built-in scene
        int buildIndex = -1;
        const SceneBuilder* builder = nullptr;
    };
    struct Job;

    bool Resolve(const std::string& nameOrPath, Source& out, std::string& error);
    bool Resolve(int buildIndex, Source& out, std::string& error);
    Scene& Activate(const Source& source, LoadSceneMode mode, SceneFile* file);
    SceneOperationPtr StartLoad(bool resolved, Source source, LoadSceneMode mode, const std::string& error);
    SceneOperationPtr StartFailed(const std::string& error);
    void Advance(Job& job);
    void Complete(Job& job, const std::string& error);

    World& world_;
    BuildList buildList_;
    std::string buildListError_;
    bool buildListRead_ = false;
    std::map<std::string, SceneBuilder> builtIns_;
    Event<Scene&, LoadSceneMode> sceneLoaded_;
    std::vector<std::unique_ptr<Job>> jobs_;
};

} // namespace Engine
