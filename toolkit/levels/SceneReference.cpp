/*
 * Turns a stored scene reference into lookups, loads and unloads on the current world's scene
 * loader. The name and path variants both pass scenePath, the build-index variants pass
 * sceneBuildIndex, and nothing here checks that the two mean the same scene. Overloads taking a
 * parameter struct use its loadSceneMode alone and delegate to the mode overloads. Asynchronous
 * calls return the loader's operation to be watched; synchronous ones return the scene, or log the
 * loader's error and return null.
 */
#include "toolkit/levels/SceneReference.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/scene/SceneLoader.h"

namespace VorplexTools::Levels {

namespace {
// Fetched anew on each call, so a reference follows the current world and holds no loader that
// could go stale.
Engine::SceneLoader& Loader() {
    return Engine::SceneLoader::Of(Engine::World::Get());
}

// The error must come by reference: callers fill it while evaluating the other argument, and
// argument order is unspecified, so a by-value string could be copied before the load writes its
// message.
Engine::Scene* Logged(Engine::Scene* scene, const std::string& error) {
    if (!scene) Engine::Debug::LogError(error);
    return scene;
}
} // namespace

bool SceneReference::IsRegisteredInBuildSettings() const {
    // With 4 entries, 0 to 3 pass. The default index -1 fails the first test, and the loader is
    // not asked.
    return sceneBuildIndex >= 0 && sceneBuildIndex < Loader().GetBuildList().Count();
}

Engine::Scene* SceneReference::Scene() const {
    // Compares the full stored path exactly; null means that no loaded scene has it.
    for (Engine::Scene* s : Engine::World::Get().LoadedScenes())
        if (s->Path() == scenePath) return s;
    return nullptr;
}

// The same lookup as GetSceneByPath, since scenes are named by their path.
Engine::Scene* SceneReference::GetSceneByName() const {
    return Engine::World::Get().FindScene(scenePath);
}
Engine::Scene* SceneReference::GetSceneByPath() const {
    return Engine::World::Get().FindScene(scenePath);
}
Engine::Scene* SceneReference::GetSceneByBuildInex() const {
    return Loader().SceneByBuildIndex(sceneBuildIndex);
}

Engine::SceneOperationPtr SceneReference::LoadSceneByNameAsynch(Engine::LoadSceneMode mode) const {
    return Loader().LoadSceneAsync(scenePath, mode);
}
Engine::SceneOperationPtr SceneReference::LoadSceneByNameAsynch(const Engine::LoadSceneParameters& p) const {
    return LoadSceneByNameAsynch(p.loadSceneMode);
}
Engine::SceneOperationPtr SceneReference::LoadSceneByPathAsynch(Engine::LoadSceneMode mode) const {
    return Loader().LoadSceneAsync(scenePath, mode);
}
Engine::SceneOperationPtr SceneReference::LoadSceneByPathAsynch(const Engine::LoadSceneParameters& p) const {
    return LoadSceneByPathAsynch(p.loadSceneMode);
}
// SceneLevelData::Load comes through here with Additive and later reads the scene from the
// operation.
Engine::SceneOperationPtr SceneReference::LoadSceneByBuildIndexAsync(Engine::LoadSceneMode mode) const {
    return Loader().LoadSceneAsync(sceneBuildIndex, mode);
}
Engine::SceneOperationPtr
SceneReference::LoadSceneByBuildIndexAsync(const Engine::LoadSceneParameters& p) const {
    return LoadSceneByBuildIndexAsync(p.loadSceneMode);
}

Engine::Scene* SceneReference::LoadSceneByName(Engine::LoadSceneMode mode) const {
    std::string error;
    return Logged(Loader().LoadScene(scenePath, mode, &error), error);
}
Engine::Scene* SceneReference::LoadSceneByName(const Engine::LoadSceneParameters& p) const {
    return LoadSceneByName(p.loadSceneMode);
}
Engine::Scene* SceneReference::LoadSceneByPath(Engine::LoadSceneMode mode) const {
    std::string error;
    return Logged(Loader().LoadScene(scenePath, mode, &error), error);
}
Engine::Scene* SceneReference::LoadSceneByPath(const Engine::LoadSceneParameters& p) const {
    return LoadSceneByPath(p.loadSceneMode);
}
// The index goes to the loader unchecked; IsRegisteredInBuildSettings lets a caller test it first.
Engine::Scene* SceneReference::LoadSceneByBuildIndex(Engine::LoadSceneMode mode) const {
    std::string error;
    return Logged(Loader().LoadScene(sceneBuildIndex, mode, &error), error);
}
Engine::Scene* SceneReference::LoadSceneByBuildIndex(const Engine::LoadSceneParameters& p) const {
    return LoadSceneByBuildIndex(p.loadSceneMode);
}

Engine::SceneOperationPtr SceneReference::UnloadSceneByNameAsynch() const {
    return Loader().UnloadSceneAsync(scenePath);
}
// The options are left unnamed and have no effect, as in the other two unload overloads that take
// them.
Engine::SceneOperationPtr SceneReference::UnloadSceneByNameAsynch(Engine::UnloadSceneOptions) const {
    return UnloadSceneByNameAsynch();
}
Engine::SceneOperationPtr SceneReference::UnloadSceneByPathAsynch() const {
    return Loader().UnloadSceneAsync(scenePath);
}
Engine::SceneOperationPtr SceneReference::UnloadSceneByPathAsynch(Engine::UnloadSceneOptions) const {
    return UnloadSceneByPathAsynch();
}
// An index cannot tell apart two loaded copies of one scene, which is why SceneLevelData::Unload
// prefers the scene it loaded itself.
Engine::SceneOperationPtr SceneReference::UnloadSceneByBuildIndexAsync() const {
    return Loader().UnloadSceneAsync(sceneBuildIndex);
}
Engine::SceneOperationPtr SceneReference::UnloadSceneByBuildIndexAsync(Engine::UnloadSceneOptions) const {
    return UnloadSceneByBuildIndexAsync();
}

// sceneName is bound like the rest, though SceneName() and the lookups by name use scenePath.
void SceneReference::Bind(Engine::TypeBuilder<SceneReference>& b) {
    b.Field("sceneBuildIndex", &SceneReference::sceneBuildIndex)
        .Field("sceneName", &SceneReference::sceneName)
        .Field("scenePath", &SceneReference::scenePath);
}

} // namespace VorplexTools::Levels
