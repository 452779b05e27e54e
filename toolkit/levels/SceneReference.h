#pragma once
// A reference to a scene of the build list, as a level designer sets it: build index, name and path.
// Every operation goes by the stored values; the world's scene loader does the work.
#include "platform/reflection/Binding.h"
#include "platform/scene/SceneOperation.h"

#include <string>

namespace Engine {
class Scene;
}

namespace VorplexTools::Levels {

struct SceneReference {
    static void Bind(Engine::TypeBuilder<SceneReference>& b);
    int sceneBuildIndex = -1;
    std::string sceneName;
    std::string scenePath;

    int SceneBuildIndex() const { return sceneBuildIndex; }
    const std::string& ScenePath() const { return scenePath; }
    // Scenes are named by their path.
    const std::string& SceneName() const { return scenePath; }
    // True when the build index names an entry of the build list.
    bool IsRegisteredInBuildSettings() const;

    // Loaded scenes: by the stored path, or by the stored build index.
    Engine::Scene* Scene() const;
    Engine::Scene* GetSceneByName() const;
    Engine::Scene* GetSceneByPath() const;
    Engine::Scene* GetSceneByBuildInex() const;

    Engine::SceneOperationPtr
    LoadSceneByNameAsynch(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single) const;
    Engine::SceneOperationPtr LoadSceneByNameAsynch(const Engine::LoadSceneParameters& parameters) const;
    Engine::SceneOperationPtr
    LoadSceneByPathAsynch(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single) const;
    Engine::SceneOperationPtr LoadSceneByPathAsynch(const Engine::LoadSceneParameters& parameters) const;
    Engine::SceneOperationPtr
    LoadSceneByBuildIndexAsync(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single) const;
    Engine::SceneOperationPtr LoadSceneByBuildIndexAsync(const Engine::LoadSceneParameters& parameters) const;

    // At once; null (and the reason logged) when the scene cannot be loaded.
    Engine::Scene* LoadSceneByName(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single) const;
    Engine::Scene* LoadSceneByName(const Engine::LoadSceneParameters& parameters) const;
    Engine::Scene* LoadSceneByPath(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single) const;
    Engine::Scene* LoadSceneByPath(const Engine::LoadSceneParameters& parameters) const;
    Engine::Scene* LoadSceneByBuildIndex(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single) const;
    Engine::Scene* LoadSceneByBuildIndex(const Engine::LoadSceneParameters& parameters) const;

    Engine::SceneOperationPtr UnloadSceneByNameAsynch() const;
    Engine::SceneOperationPtr UnloadSceneByNameAsynch(Engine::UnloadSceneOptions options) const;
    Engine::SceneOperationPtr UnloadSceneByPathAsynch() const;
    Engine::SceneOperationPtr UnloadSceneByPathAsynch(Engine::UnloadSceneOptions options) const;
    Engine::SceneOperationPtr UnloadSceneByBuildIndexAsync() const;
    Engine::SceneOperationPtr UnloadSceneByBuildIndexAsync(Engine::UnloadSceneOptions options) const;

    std::string ToString() const { return scenePath; }
    explicit operator std::string() const { return scenePath; }
};

} // namespace VorplexTools::Levels
