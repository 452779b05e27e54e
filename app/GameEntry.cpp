#include "app/GameEntry.h"

#include "app/CommandLine.h"

#include "game/core/FXManager.h"
#include "game/core/GameCoreTypes.h"
#include "game/core/SaveManager.h"
#include "game/liveops/CustomEventManager.h"
#include "game/liveops/GameLiveopsTypes.h"
#include "game/core/SoundManager.h"
#include "game/core/StateManager.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "toolkit/analytics/ToolkitAnalyticsTypes.h"
#include "toolkit/core/SingletonAsset.h"
#include "toolkit/core/SingletonAutoInitialize.h"
#include "toolkit/levels/ToolkitLevelsTypes.h"
#include "toolkit/menus/MenusTypes.h"
#include "toolkit/remote/EasyRemoteConfig.h"

namespace Placer {

void RegisterAllTypes(Engine::Registry& r) {
    RegisterGameCoreTypes(r);
    RegisterGameLiveopsTypes(r);
    VorplexTools::RegisterToolkitAnalyticsTypes(r);
    VorplexTools::RegisterToolkitLevelsTypes(r);
    VorplexTools::RegisterToolkitMenusTypes(r);
}

namespace {
// The game scene: one object per manager, in the order the managers depend on each other.
void BuildGameScene(Engine::World& world, Engine::Scene& scene) {
    Engine::World::CreationBatch batch(world);
    world.CreateObject("StateManager", nullptr, &scene)->AddComponent<StateManager>();
    world.CreateObject("FXManager", nullptr, &scene)->AddComponent<FXManager>();
    world.CreateObject("SoundManager", nullptr, &scene)->AddComponent<SoundManager>();
    world.CreateObject("SaveManager", nullptr, &scene)->AddComponent<SaveManager>();
    world.CreateObject("CustomEventManager", nullptr, &scene)->AddComponent<CustomEventManager>();
    world.CreateObject("EasyRemoteConfig", nullptr, &scene)
        ->AddComponent<VorplexTools::EasyRemoteConfigs::EasyRemoteConfig>()
        ->initializeAtStart = true;
}
} // namespace

bool StartGame(Engine::World& world, const RunOptions& options, std::string& error) {
    RegisterAllTypes(Engine::Registry::Get());
    // Before the scans: from here on resources read templates and resolve their references.
    Engine::SceneLoader& scenes = Engine::SceneLoader::Of(world);
    scenes.RegisterBuiltInScene("Game", BuildGameScene);
    VorplexTools::SingletonAutoInitializeBase::OnBeforeSceneLoad(world);
    VorplexTools::SingletonAssetBase::OnBeforeSceneLoad(world);
    // --scene starts in that scene instead of the game scene.
    const std::string entry = options.scene.empty() ? "Game" : options.scene;
    return scenes.LoadScene(entry, Engine::LoadSceneMode::Single, &error) != nullptr;
}

} // namespace Placer
