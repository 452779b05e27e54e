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
    CopyAuthoredTo(*copy);
    copy->m_sceneReference = m_sceneReference;
    return copy;
}

void SceneLevelData::Load(std::function<void(float)> onProgress, std::function<void()> onFinish) {
    m_asyncOperation = m_sceneReference.LoadSceneByBuildIndexAsync(Engine::LoadSceneMode::Additive);
    if (auto* host = SceneLoadingRoutineHost::Instance())
        host->StartRoutine(
            CheckLoadProgression(this, m_asyncOperation, std::move(onProgress), std::move(onFinish)),
            "CheckLoadProgression");
    Engine::Debug::Log("Load SceneLevel of " + Id());
}

Engine::Routine SceneLevelData::CheckLoadProgression(Engine::Weak<SceneLevelData> self,
                                                     Engine::SceneOperationPtr operation,
                                                     std::function<void(float)> onProgress,
                                                     std::function<void()> onFinish) {
    while (!operation->IsDone()) {
        Engine::Invoke(onProgress, operation->Progress());
        co_await Engine::NextFrame{};
    }
    co_await Engine::WaitForSeconds(0);
    // A failed load has logged why; a copy that is gone has nobody left to tell.
    SceneLevelData* data = self.Get();
    Engine::Scene* scene = operation->GetScene();
    if (!data || !scene) co_return;
    data->MakeLevel(*scene, onFinish);
}

void SceneLevelData::MakeLevel(Engine::Scene& scene, const std::function<void()>& onFinish) {
    Engine::World& world = scene.GetWorld();
    if (!world.SetActiveScene(&scene)) return; // unloaded again meanwhile
    const std::vector<Engine::SceneObject*> roots = scene.GetRootObjects();
    SceneLevel* level = nullptr;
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
    // The scene this copy loaded, when it is still there; else the one of the build index.
    Engine::Scene* scene = m_asyncOperation ? m_asyncOperation->GetScene() : nullptr;
    m_asyncOperation =
        scene ? loader.UnloadSceneAsync(scene) : m_sceneReference.UnloadSceneByBuildIndexAsync();
    if (auto* host = SceneLoadingRoutineHost::Instance())
        host->StartRoutine(CheckUnloadProgression(m_asyncOperation, std::move(onFinish)),
                           "CheckUnloadProgression");
    Engine::Debug::Log("Destroy SceneLevel of " + Id());
}

Engine::Routine SceneLevelData::CheckUnloadProgression(Engine::SceneOperationPtr operation,
                                                       std::function<void()> onFinish) {
    while (!operation->IsDone())
        co_await Engine::NextFrame{};
    co_await Engine::WaitForSeconds(0);
    Engine::Invoke(onFinish);
}

void SceneLevelData::OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode) {
    Engine::World& world = scene.GetWorld();
    Levels::Level* adopted = nullptr;
    for (Levels::Level* level : world.FindAll<Levels::Level>())
        if (level->LevelData() == this) adopted = level;
    if (adopted) {
        SetLevel(adopted);
        OnLevelCreated(adopted);
        return;
    }
    LevelManager* manager = LevelManager::Instance();
    if (manager && manager->Owner().GetScene() == &scene) return;
    Engine::Debug::LogWarning("[LevelManager] (" + Name() + ") : Level not founded in the scene '" +
                              scene.Name() + "'!");
}

void SceneLevelData::Bind(Engine::TypeBuilder<SceneLevelData>& b) {
    b.Base<LevelData>().Field("m_sceneReference", &SceneLevelData::m_sceneReference);
}

} // namespace VorplexTools::Levels
