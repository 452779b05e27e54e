#pragma once
// Level data of a level that is a scene of the build list, loaded beside the running scenes. The
// level is the first active SceneLevel found under the loaded scene's root objects.
#include "platform/scene/SceneOperation.h"
#include "toolkit/levels/LevelData.h"
#include "toolkit/levels/SceneReference.h"

#include "platform/reflection/Binding.h"
#include "platform/time/Routine.h"

namespace Engine {
class Scene;
}

namespace VorplexTools::Levels {

class SceneLevelData : public LevelData {
public:
    static void Bind(Engine::TypeBuilder<SceneLevelData>& b);
    const Levels::SceneReference& SceneReference() const { return m_sceneReference; }
    // The running load or unload, kept until the next one of this copy replaces it.
    const Engine::SceneOperationPtr& AsyncOperation() const { return m_asyncOperation; }

    void Load(std::function<void(float)> onProgress, std::function<void()> onFinish) override;
    void Unload(std::function<void()> onFinish) override;
    std::unique_ptr<LevelData> Copy() const override;

    // Called when this copy's level exists.
    virtual void OnLevelCreated(Levels::Level* /*level*/) {}

    // A handler for the scene loader's scene-loaded notification, for whoever subscribes it: adopts
    // the level of the loaded scenes that was made by this copy.
    void OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);

private:
    static Engine::Routine CheckLoadProgression(Engine::Weak<SceneLevelData> self,
                                                Engine::SceneOperationPtr operation,
                                                std::function<void(float)> onProgress,
                                                std::function<void()> onFinish);
    // `operation` may be none: then there was nothing to unload, and it only finishes.
    static Engine::Routine CheckUnloadProgression(Engine::SceneOperationPtr operation,
                                                  std::function<void()> onFinish);
    void MakeLevel(Engine::Scene& scene, const std::function<void()>& onFinish);

    Levels::SceneReference m_sceneReference;
    Engine::SceneOperationPtr m_asyncOperation;
};

} // namespace VorplexTools::Levels
