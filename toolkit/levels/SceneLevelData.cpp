/*
 * Loads a build-list scene beside the running ones and ties the SceneLevel found in it to this
 * data. Load only starts the operation; a routine on the routine host polls it each frame, then
 * has MakeLevel connect level, data and manager and call onFinish. Unload works the same way with
 * a routine of its own. The two share m_asyncOperation, through which Unload finds the scene that
 * this very copy loaded.
 */
#include "toolkit/levels/SceneLevelData.h"

#include "platform/base/Event.h"
#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/scene/SceneLoader.h"
#include "toolkit/levels/Level.h"
#include "toolkit/levels/LevelManager.h"
#include "toolkit/levels/SceneLoadingRoutineHost.h"

namespace VorplexTools::Levels {

std::unique_ptr<LevelData> SceneLevelData::Copy() const {
    if (auto copy = CopyOfRegisteredKind()) return copy;
    auto copy = std::make_unique<SceneLevelData>();
    // A field added to this class must be copied here too. The operation is left out, so the copy
    // counts as never loaded, which Unload relies on.
    CopyAuthoredTo(*copy);
    copy->m_sceneReference = m_sceneReference;
    return copy;
}

void SceneLevelData::Load(std::function<void(float)> onProgress, std::function<void()> onFinish) {
    // The mode must be given: the default, Single, is not the additive load wanted here.
    m_asyncOperation = m_sceneReference.LoadSceneByBuildIndexAsync(Engine::LoadSceneMode::Additive);
    auto* host = SceneLoadingRoutineHost::Instance();
    if (host)
        host->StartRoutine(
            CheckLoadProgression(this, m_asyncOperation, std::move(onProgress), std::move(onFinish)),
            "CheckLoadProgression");
    Engine::Debug::Log("Load SceneLevel of " + Id());
    if (!host) EndLoad(); // nobody to watch the load: it will never be seen to end
}

// Static, with parameters by value: the coroutine frame owns its copies across frames, whereas a
// member coroutine would keep a raw this that could dangle.
Engine::Routine SceneLevelData::CheckLoadProgression(Engine::Weak<SceneLevelData> self,
                                                     Engine::SceneOperationPtr operation,
                                                     std::function<void(float)> onProgress,
                                                     std::function<void()> onFinish) {
    // Progress is reported only while the operation is pending, so a listener may never see a
    // final full value.
    while (!operation->IsDone()) {
        Engine::Invoke(onProgress, operation->Progress());
        co_await Engine::NextFrame{};
    }
    // The weak reference is read after this last suspension, so the data cannot vanish between the
    // check and its use.
    co_await Engine::WaitForSeconds(0);
    // A copy that is gone has nobody left to tell; a failed load has logged why.
    SceneLevelData* data = self.Get();
    if (!data) co_return;
    // EndLoad follows even when there is no scene or no level in it; onFinish is called only if
    // MakeLevel gets to its end.
    if (Engine::Scene* scene = operation->GetScene()) data->MakeLevel(*scene, onFinish);
    data->EndLoad();
}

// The links between level, data and manager are set before OnLevelCreated and onFinish, so both
// can rely on them.
void SceneLevelData::MakeLevel(Engine::Scene& scene, const std::function<void()>& onFinish) {
    Engine::World& world = scene.GetWorld();
    if (!world.SetActiveScene(&scene)) return; // unloaded again meanwhile
    const std::vector<Engine::SceneObject*> roots = scene.GetRootObjects();
    SceneLevel* level = nullptr;
    // The first root with a SceneLevel wins; if none has one, the last assignment leaves level
    // null.
    for (Engine::SceneObject* root : roots)
        if ((level = root->GetComponentInChildren<SceneLevel>())) break;
    if (!level) return;
    level->SetLevelData(this);
    level->SetRootObjects(roots);
    SetLevel(level);
    if (auto* manager = LevelManager::Instance()) manager->SetActiveLevelData(this);
    OnLevelCreated(level);
    Engine::Debug::Log("CheckLoadProgression Ended ");
    Engine::Invoke(onFinish);
}

void SceneLevelData::Unload(std::function<void()> onFinish) {
    auto& loader = Engine::SceneLoader::Of(Engine::World::Get());
    // The scene this copy loaded, when it is still there; the one of the build index only for a
    // copy that never loaded. A copy whose scene is gone (unloaded already, or never made) must not
    // take away another copy's scene of the same index: it has nothing to unload.
    Engine::Scene* scene = m_asyncOperation ? m_asyncOperation->GetScene() : nullptr;
    Engine::SceneOperationPtr operation;
    if (scene)
        operation = loader.UnloadSceneAsync(scene);
    else if (!m_asyncOperation)
        operation = m_sceneReference.UnloadSceneByBuildIndexAsync();
    else
        Engine::Debug::LogWarning("[LevelManager] (" + Name() + ") : the scene of " + Id() +
                                  " is not loaded; nothing to unload");
    // Without a new operation the earlier one stays, so a repeated Unload still does not fall back
    // to the build index.
    if (operation) m_asyncOperation = operation;
    if (auto* host = SceneLoadingRoutineHost::Instance())
        host->StartRoutine(CheckUnloadProgression(operation, std::move(onFinish)), "CheckUnloadProgression");
    Engine::Debug::Log("Destroy SceneLevel of " + Id());
}

// Takes no reference to the data, so onFinish is called even if the copy is destroyed meanwhile.
Engine::Routine SceneLevelData::CheckUnloadProgression(Engine::SceneOperationPtr operation,
                                                       std::function<void()> onFinish) {
    while (operation && !operation->IsDone())
        co_await Engine::NextFrame{};
    co_await Engine::WaitForSeconds(0);
    Engine::Invoke(onFinish);
}

void SceneLevelData::OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode) {
    Engine::World& world = scene.GetWorld();
    Levels::Level* adopted = nullptr;
    // Searches the whole world, not just the given scene; if several levels carry this data, the
    // last one found is adopted.
    for (Levels::Level* level : world.FindAll<Levels::Level>())
        if (level->LevelData() == this) adopted = level;
    if (adopted) {
        SetLevel(adopted);
        OnLevelCreated(adopted);
        return;
    }
    LevelManager* manager = LevelManager::Instance();
    // The manager's own scene is not expected to hold a level of this copy, so it gives no
    // warning.
    if (manager && manager->Owner().GetScene() == &scene) return;
    Engine::Debug::LogWarning("[LevelManager] (" + Name() + ") : Level not founded in the scene '" +
                              scene.Name() + "'!");
}

void SceneLevelData::Bind(Engine::TypeBuilder<SceneLevelData>& b) {
    b.Base<LevelData>().Field("m_sceneReference", &SceneLevelData::m_sceneReference);
}

} // namespace VorplexTools::Levels
