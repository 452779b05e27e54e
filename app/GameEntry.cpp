#include "app/GameEntry.h"

#include "app/CommandLine.h"

#include "examples/ExampleTypes.h"
#include "game/flow/GameFlowTypes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LocationLevel.h"
#include "game/goldchain/GameGoldchainTypes.h"
#include "game/stations/GameStationsTypes.h"
#include "platform/debugui/DebugGuiSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflection/Reflection.h"
#include "platform/model/ModelTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/runtime/World.h"
#include "platform/scene/SceneLoader.h"
#include "sdk/quarnsdk/VorplexSDK.h"
#include "toolkit/analytics/ToolkitAnalyticsTypes.h"
#include "toolkit/audio/ToolkitAudioTypes.h"
#include "toolkit/camera/ToolkitCameraTypes.h"
#include "toolkit/core/build/ToolkitBuildTypes.h"
#include "toolkit/core/datastores/ToolkitDatastoresTypes.h"
#include "toolkit/core/device/ToolkitDeviceTypes.h"
#include "toolkit/core/singletons/SingletonAsset.h"
#include "toolkit/core/singletons/SingletonAutoInitialize.h"
#include "toolkit/core/statemachines/ToolkitStateMachinesTypes.h"
#include "toolkit/input/ToolkitInputTypes.h"
#include "toolkit/inspector/Settings.h"
#include "toolkit/inspector/VelkorGUI.h"
#include "toolkit/levels/ToolkitLevelsTypes.h"
#include "toolkit/menus/MenusTypes.h"

namespace Placer {

void RegisterAllTypes(Engine::Registry& r) {
    // The toolkit core first: its auto-initialised singletons are created in registration order.
    VorplexTools::RegisterToolkitStateMachinesTypes(r);
    VorplexTools::RegisterToolkitDeviceTypes(r);
    VorplexTools::RegisterToolkitDatastoresTypes(r);
    VorplexTools::RegisterToolkitBuildTypes(r);
    Engine::RegisterPlatformRenderTypes(r);
    Engine::RegisterPlatformModelTypes(r);
    Engine::RegisterPlatformPhysicsTypes(r);
    RegisterGameFlowTypes(r);
    RegisterGameStationsTypes(r);
    RegisterGameGoldchainTypes(r);
    VorplexTools::RegisterToolkitAnalyticsTypes(r);
    VorplexTools::RegisterToolkitLevelsTypes(r);
    VorplexTools::RegisterToolkitCameraTypes(r);
    VorplexTools::RegisterToolkitMenusTypes(r);
    VorplexTools::RegisterToolkitAudioTypes(r);
    VorplexTools::RegisterToolkitInputTypes(r);
    VorplexTools::RegisterExampleTypes(r);
}

namespace {
// The debug overlay and the inspector's window on it, kept across loads from its first frame.
void AddDebugInspector(Engine::World& world) {
    world.AddSystem<Engine::DebugGuiSystem>(world);
    Engine::SceneObject* o = world.CreateObject("Velkor", nullptr, world.ActiveScene());
    auto* gui = o->AddComponent<VorplexTools::Velkor::VelkorGUI>();
    gui->settings = world.Resources().Load<VorplexTools::Velkor::Settings>("VelkorSettings");
}
} // namespace

bool DebugUiWanted(const RunOptions& options) {
#ifdef NDEBUG
    return options.debugUi;
#else
    (void)options;
    return true;
#endif
}

bool StartGame(Engine::World& world, const RunOptions& options, std::string& error) {
    RegisterAllTypes(Engine::Registry::Get());
    // Before the scans: from here on resources read templates and resolve their references.
    Engine::SceneLoader& scenes = Engine::SceneLoader::Of(world);
    // Before any scene: the physics settings name the layers scene files use.
    if (!Engine::InstallPhysics(world, &error)) return false;
    VorplexTools::SingletonAutoInitializeBase::OnBeforeSceneLoad(world);
    // The build settings are read at every start: a broken file is bad data, not a default.
    if (!VorplexTools::SingletonAssetBase::OnBeforeSceneLoad(world, &error)) return false;
    Vorplex::QuarnSDK::VorplexSDK::Bootstrap(world);
    // The game scene (assets/scenes/Game.json, build index 0) unless --scene names another.
    const std::string entry = options.scene.empty() ? "Game" : options.scene;
    if (!scenes.LoadScene(entry, Engine::LoadSceneMode::Single, &error)) return false;
    // A location is one part of the game scene, which loads it and brings the save store, the game
    // manager and the HUD its stations and player rely on; on its own it cannot run.
    if (world.FindFirst<LocationLevel>() && !world.FindFirst<GameManager>()) {
        error = entry +
                ": a location runs inside the game scene, which loads it: start the game (no --scene) "
                "and choose the location with --pref Level=int:N";
        return false;
    }
    if (DebugUiWanted(options)) AddDebugInspector(world);
    return true;
}

} // namespace Placer
