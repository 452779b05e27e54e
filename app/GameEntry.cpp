#include "app/GameEntry.h"

#include "app/CommandLine.h"

#include "examples/ExampleTypes.h"
#include "game/flow/GameFlowTypes.h"
#include "platform/reflection/Reflection.h"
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
    RegisterGameFlowTypes(r);
    VorplexTools::RegisterToolkitAnalyticsTypes(r);
    VorplexTools::RegisterToolkitLevelsTypes(r);
    VorplexTools::RegisterToolkitCameraTypes(r);
    VorplexTools::RegisterToolkitMenusTypes(r);
    VorplexTools::RegisterToolkitAudioTypes(r);
    VorplexTools::RegisterToolkitInputTypes(r);
    VorplexTools::RegisterExampleTypes(r);
}

bool StartGame(Engine::World& world, const RunOptions& options, std::string& error) {
    RegisterAllTypes(Engine::Registry::Get());
    // Before the scans: from here on resources read templates and resolve their references.
    Engine::SceneLoader& scenes = Engine::SceneLoader::Of(world);
    VorplexTools::SingletonAutoInitializeBase::OnBeforeSceneLoad(world);
    VorplexTools::SingletonAssetBase::OnBeforeSceneLoad(world);
    Vorplex::QuarnSDK::VorplexSDK::Bootstrap(world);
    // The game scene (assets/scenes/Game.json, build index 0) unless --scene names another.
    const std::string entry = options.scene.empty() ? "Game" : options.scene;
    return scenes.LoadScene(entry, Engine::LoadSceneMode::Single, &error) != nullptr;
}

} // namespace Placer
