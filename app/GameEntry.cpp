#include "app/GameEntry.h"

#include "app/CommandLine.h"

#include "examples/ExampleTypes.h"
#include "game/core/FXManager.h"
#include "game/core/GameCoreTypes.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StateManager.h"
#include "game/liveops/CustomEventManager.h"
#include "game/liveops/GameLiveopsTypes.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/RenderTypes.h"
#include "platform/runtime/World.h"
#include "platform/scene/SceneLoader.h"
#include "sdk/quarnsdk/VorplexSDK.h"
#include "toolkit/analytics/ToolkitAnalyticsTypes.h"
#include "toolkit/audio/ToolkitAudioTypes.h"
#include "toolkit/camera/CameraManager.h"
#include "toolkit/camera/ManagedCameraKinds.h"
#include "toolkit/camera/ToolkitCameraTypes.h"
#include "toolkit/core/build/ToolkitBuildTypes.h"
#include "toolkit/core/datastores/ToolkitDatastoresTypes.h"
#include "toolkit/core/device/ToolkitDeviceTypes.h"
#include "toolkit/core/singletons/SingletonAsset.h"
#include "toolkit/core/singletons/SingletonAutoInitialize.h"
#include "toolkit/core/statemachines/ToolkitStateMachinesTypes.h"
#include "toolkit/input/TouchInputHandler.h"
#include "toolkit/input/ToolkitInputTypes.h"
#include "toolkit/levels/ToolkitLevelsTypes.h"
#include "toolkit/menus/MenusTypes.h"
#include "toolkit/remote/EasyRemoteConfig.h"

namespace Placer {

void RegisterAllTypes(Engine::Registry& r) {
    // The toolkit core first: its auto-initialised singletons are created in registration order.
    VorplexTools::RegisterToolkitStateMachinesTypes(r);
    VorplexTools::RegisterToolkitDeviceTypes(r);
    VorplexTools::RegisterToolkitDatastoresTypes(r);
    VorplexTools::RegisterToolkitBuildTypes(r);
    Engine::RegisterPlatformRenderTypes(r);
    RegisterGameCoreTypes(r);
    RegisterGameLiveopsTypes(r);
    VorplexTools::RegisterToolkitAnalyticsTypes(r);
    VorplexTools::RegisterToolkitLevelsTypes(r);
    VorplexTools::RegisterToolkitCameraTypes(r);
    VorplexTools::RegisterToolkitMenusTypes(r);
    VorplexTools::RegisterToolkitAudioTypes(r);
    VorplexTools::RegisterToolkitInputTypes(r);
    VorplexTools::RegisterExampleTypes(r);
}

namespace {
// The rendering camera with its brain and the camera manager, and the cameras the game switches
// between by name, each placed above the map looking down on it.
void BuildCameras(Engine::World& world, Engine::Scene& scene) {
    namespace CM = VorplexTools::CameraManager;
    Engine::ResourceStore& resources = world.Resources();
    auto* blend = resources.Load<CM::Transition>("CameraDefaultTransition");
    if (!blend) {
        resources.AddAsset("CameraDefaultTransition",
                           CM::Transition::Create(0.5f, Engine::CameraBlendStyle::EaseInOut));
        blend = resources.Load<CM::Transition>("CameraDefaultTransition");
    }
    Engine::SceneObject* rig = world.CreateObject("Main Camera", nullptr, &scene);
    rig->SetTag(Engine::Camera::kMainCameraTag);
    rig->AddComponent<Engine::Camera>();
    rig->AddComponent<Engine::CameraBrain>();
    rig->AddComponent<CM::CameraManager>()->defaultTransition = blend;

    struct View {
        const char* name;
        Engine::Vector3 position, euler;
    };
    const View views[] = {
        {"MainCamera", {0, 14, -14}, {40, 0, 0}},    {"GameCamera", {0, 11, -9}, {50, 0, 0}},
        {"SuccessCamera", {0, 14, -14}, {40, 0, 0}}, {"FailCamera", {0, 14, -14}, {40, 0, 0}},
        {"MovingCamera", {0, 13, -11}, {50, 0, 0}},
    };
    for (const View& v : views) {
        Engine::SceneObject* o = world.CreateObject(v.name, nullptr, &scene);
        o->GetTransform().SetPosition(v.position);
        o->GetTransform().SetEulerAngles(v.euler);
        o->AddComponent<Engine::VirtualCamera>();
        auto* managed = o->AddComponent<CM::ManagedVirtualCamera>();
        // The menu's camera is the first view; the game manager moves on from it.
        managed->setCurrentOnCreation = std::string(v.name) == "MainCamera";
    }
}

// The game scene: one object per manager, in the order the managers depend on each other.
void BuildGameScene(Engine::World& world, Engine::Scene& scene) {
    Engine::World::CreationBatch batch(world);
    world.CreateObject("StateManager", nullptr, &scene)->AddComponent<StateManager>();
    world.CreateObject("FXManager", nullptr, &scene)->AddComponent<FXManager>();
    world.CreateObject("SoundManager", nullptr, &scene)->AddComponent<SoundManager>();
    BuildCameras(world, scene);
    world.CreateObject("SaveManager", nullptr, &scene)->AddComponent<SaveManager>();
    world.CreateObject("CustomEventManager", nullptr, &scene)->AddComponent<CustomEventManager>();
    world.CreateObject("EasyRemoteConfig", nullptr, &scene)
        ->AddComponent<VorplexTools::EasyRemoteConfigs::EasyRemoteConfig>()
        ->initializeAtStart = true;
    // The touch manager's runner; the ads controller hears its touches.
    world.CreateObject("TouchInputHandler", nullptr, &scene)
        ->AddComponent<VorplexTools::TouchInput::TouchInputHandler>()
        ->autoEnabledOnStart = true;
    // The ads controller and its loading overlay.
    if (const Engine::ObjectTemplate* ads = world.Resources().LoadTemplate("Advertisement"))
        ads->Build(scene, nullptr);
}
} // namespace

bool StartGame(Engine::World& world, const RunOptions& options, std::string& error) {
    RegisterAllTypes(Engine::Registry::Get());
    // Before the scans: from here on resources read templates and resolve their references.
    Engine::SceneLoader& scenes = Engine::SceneLoader::Of(world);
    scenes.RegisterBuiltInScene("Game", BuildGameScene);
    VorplexTools::SingletonAutoInitializeBase::OnBeforeSceneLoad(world);
    VorplexTools::SingletonAssetBase::OnBeforeSceneLoad(world);
    Vorplex::QuarnSDK::VorplexSDK::Bootstrap(world);
    // --scene starts in that scene instead of the game scene.
    const std::string entry = options.scene.empty() ? "Game" : options.scene;
    return scenes.LoadScene(entry, Engine::LoadSceneMode::Single, &error) != nullptr;
}

} // namespace Placer
