#include "toolkit/levels/ToolkitLevelsTypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/scene/PlatformSceneTypes.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"
#include "toolkit/levels/Level.h"
#include "toolkit/levels/LevelManager.h"
#include "toolkit/levels/LevelSequenceByLoop.h"
#include "toolkit/levels/LevelSequenceByLoopAndStep.h"
#include "toolkit/levels/SceneLevelData.h"
#include "toolkit/levels/SceneLoadingRoutineHost.h"
#include "toolkit/levels/TemplateLevelData.h"

namespace VorplexTools {

void RegisterToolkitLevelsTypes(Engine::Registry& r) {
    RegisterToolkitSingletonsTypes(r);
    Engine::RegisterPlatformSceneTypes(r);
    using namespace Levels;

    r.Record<SceneReference>("SceneReference", "VorplexTools.Levels.SceneReference")
        .Field("sceneBuildIndex", &SceneReference::sceneBuildIndex)
        .Field("sceneName", &SceneReference::sceneName)
        .Field("scenePath", &SceneReference::scenePath);

    r.Asset<LevelData>("LevelData", "VorplexTools.Levels.LevelData").Field("m_id", &LevelData::m_id);
    r.Asset<SceneLevelData>("SceneLevelData", "VorplexTools.Levels.SceneLevelData")
        .Base<LevelData>()
        .Field("m_sceneReference", &SceneLevelData::m_sceneReference);
    r.Asset<TemplateLevelData>("TemplateLevelData", "VorplexTools.Levels.TemplateLevelData")
        .Base<LevelData>()
        .Field("m_levelRef", &TemplateLevelData::m_levelRef);

    r.Component<Level>("Level", "VorplexTools.Levels.Level");
    r.Component<SceneLevel>("SceneLevel", "VorplexTools.Levels.SceneLevel").Base<Level>();
    r.Component<TemplateLevel>("TemplateLevel", "VorplexTools.Levels.TemplateLevel").Base<Level>();

    r.Asset<LevelSequence>("LevelSequence", "VorplexTools.Levels.LevelSequence");
    r.Asset<LevelSequenceByLoop>("LevelSequenceByLoop", "VorplexTools.Levels.LevelSequenceByLoop")
        .Base<LevelSequence>()
        .Field("m_levelsData", &LevelSequenceByLoop::m_levelsData)
        .Field("m_resetIndex", &LevelSequenceByLoop::m_resetIndex);
    r.Asset<LevelSequenceByLoopAndHub>("LevelSequenceByLoopAndHub",
                                       "VorplexTools.Levels.LevelSequenceByLoopAndHub")
        .Base<LevelSequence>()
        .Field("m_hubData", &LevelSequenceByLoopAndHub::m_hubData)
        .Field("m_levelsData", &LevelSequenceByLoopAndHub::m_levelsData)
        .Field("m_resetIndex", &LevelSequenceByLoopAndHub::m_resetIndex);
    using ByStep = LevelSequenceByLoopAndStep;
    r.Record<ByStep::Step>("LevelSequenceByLoopAndStep.Step",
                           "VorplexTools.Levels.LevelSequenceByLoopAndStep.Step")
        .Field("m_levels", &ByStep::Step::m_levels);
    r.Record<ByStep::Loop>("LevelSequenceByLoopAndStep.Loop",
                           "VorplexTools.Levels.LevelSequenceByLoopAndStep.Loop")
        .Field("m_levelMin", &ByStep::Loop::m_levelMin)
        .Field("m_steps", &ByStep::Loop::m_steps);
    r.Asset<ByStep>("LevelSequenceByLoopAndStep", "VorplexTools.Levels.LevelSequenceByLoopAndStep")
        .Base<LevelSequence>()
        .Field("m_defaultlevel", &ByStep::m_defaultlevel)
        .Field("m_seed", &ByStep::m_seed)
        .Field("m_loops", &ByStep::m_loops);

    r.Component<LevelManager>("LevelManager", "VorplexTools.Levels.LevelManager")
        .Base<Singleton<LevelManager>>()
        .Field("m_levelSequence", &LevelManager::m_levelSequence)
        .Attribute(SingletonAttribute(DontDestroyOnLoadMode::Disable, MultipleInstanceMode::Ignore,
                                      AutoCreateMode::Disable, DestroyMode::SceneObject));
    r.Component<SceneLoadingRoutineHost>("SceneLoadingRoutineHost",
                                         "VorplexTools.Levels.SceneLoadingRoutineHost")
        .Base<Singleton<SceneLoadingRoutineHost>>()
        .Attribute(SingletonAttribute(DontDestroyOnLoadMode::Disable, MultipleInstanceMode::Replace,
                                      AutoCreateMode::Enable, DestroyMode::SceneObject));
}

} // namespace VorplexTools
