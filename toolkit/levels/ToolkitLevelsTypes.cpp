/*
 * Enters the level types in the engine's registry, each under a short name and a
 * namespace-qualified one. The singleton and scene types go in first, then the level data, the
 * level components, the sequences, the manager and the loading host. Where a type has a Bind call,
 * the builder returned by the registry is passed straight into it and the type describes its own
 * fields there.
 */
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
    // These two run before any level type is entered, so the types that levels build on are
    // already in the registry when the entries below refer to them.
    RegisterToolkitSingletonsTypes(r);
    Engine::RegisterPlatformSceneTypes(r);
    using namespace Levels;
    SceneReference::Bind(r.Record<SceneReference>("SceneReference", "VorplexTools.Levels.SceneReference"));
    LevelData::Bind(r.Asset<LevelData>("LevelData", "VorplexTools.Levels.LevelData"));
    SceneLevelData::Bind(r.Asset<SceneLevelData>("SceneLevelData", "VorplexTools.Levels.SceneLevelData"));
    TemplateLevelData::Bind(
        r.Asset<TemplateLevelData>("TemplateLevelData", "VorplexTools.Levels.TemplateLevelData"));
    r.Component<Level>("Level", "VorplexTools.Levels.Level");
    // The registry is told of the base class explicitly, and Level itself is entered on the line
    // above.
    r.Component<SceneLevel>("SceneLevel", "VorplexTools.Levels.SceneLevel").Base<Level>();
    r.Component<TemplateLevel>("TemplateLevel", "VorplexTools.Levels.TemplateLevel").Base<Level>();
    r.Asset<LevelSequence>("LevelSequence", "VorplexTools.Levels.LevelSequence");
    LevelSequenceByLoop::Bind(
        r.Asset<LevelSequenceByLoop>("LevelSequenceByLoop", "VorplexTools.Levels.LevelSequenceByLoop"));
    LevelSequenceByLoopAndHub::Bind(r.Asset<LevelSequenceByLoopAndHub>(
        "LevelSequenceByLoopAndHub", "VorplexTools.Levels.LevelSequenceByLoopAndHub"));
    using ByStep = LevelSequenceByLoopAndStep;
    // Step and Loop are entered ahead of the asset that encloses them. Their names carry the outer
    // type as a prefix, which keeps them distinct from any other Step or Loop in the registry.
    ByStep::Step::Bind(r.Record<ByStep::Step>("LevelSequenceByLoopAndStep.Step",
                                              "VorplexTools.Levels.LevelSequenceByLoopAndStep.Step"));
    ByStep::Loop::Bind(r.Record<ByStep::Loop>("LevelSequenceByLoopAndStep.Loop",
                                              "VorplexTools.Levels.LevelSequenceByLoopAndStep.Loop"));
    ByStep::Bind(
        r.Asset<ByStep>("LevelSequenceByLoopAndStep", "VorplexTools.Levels.LevelSequenceByLoopAndStep"));
    LevelManager::Bind(r.Component<LevelManager>("LevelManager", "VorplexTools.Levels.LevelManager"));
    SceneLoadingRoutineHost::Bind(r.Component<SceneLoadingRoutineHost>(
        "SceneLoadingRoutineHost", "VorplexTools.Levels.SceneLoadingRoutineHost"));
}

} // namespace VorplexTools
