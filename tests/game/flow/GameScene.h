#pragma once
// The game scene as the game starts it: assets/scenes/Game.json loaded into a world with the
// platform services of a headless run, optionally over a store that an earlier launch filled.
#include "tests/support/TestWorld.h"

#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/flow/GameFlowTypes.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGame.h"
#include "game/flow/MainMenu.h"
#include "game/liveops/CustomEventManager.h"
#include "game/liveops/TutoManager.h"
#include "game/goldchain/GameGoldchainTypes.h"
#include "game/stations/GameStationsTypes.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/RemoteConfigService.h"
#include "platform/audio/WavClipLoader.h"
#include "platform/reflection/Reflection.h"
#include "platform/haptics/HapticsService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTypes.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UISystem.h"
#include "sdk/quarnsdk/VorplexSDK.h"
#include "toolkit/camera/CameraManager.h"
#include "toolkit/core/singletons/SingletonAsset.h"
#include "toolkit/core/singletons/SingletonAutoInitialize.h"
#include "toolkit/levels/LevelManager.h"
#include "toolkit/menus/MenuManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace GameFlowTests {

struct GameScene {
    Engine::Testing::TestWorld w{std::filesystem::path(PLACER_SOURCE_DIR) / "assets"};
    Engine::PreferenceStore& store = w->AddSystem<Engine::PreferenceSystem>(w.world()).Store();
    Engine::AnalyticsService& analytics = w->AddSystem<Engine::AnalyticsService>(w.world());

    // `before` fills the store as an earlier launch would have (the format version is written).
    explicit GameScene(const std::function<void(Engine::PreferenceStore&)>& before = {}) {
        w->GetScreen().SetSize(540, 1170);
        w->AddSystem<Engine::UISystem>(w.world());
        Engine::RemoteConfigSettings remote;
        remote.readyDelay = std::nullopt; // no fetch: its events would only crowd the log
        w->AddSystem<Engine::RemoteConfigService>(w.world(), remote);
        EXPECT_TRUE(Engine::InstallPhysics(w.world()));
        Engine::AddWavClipLoader(w->Resources()); // the sound manager's clips
        if (before) {
            store.SetString("v", "1.0");
            before(store);
        }
        // The game scene holds the player and its locations the stations and the gold chain, so it
        // takes every game type (each list registers the flow's, the player's and its own).
        RegisterGameStationsTypes(Engine::Registry::Get());
        RegisterGameGoldchainTypes(Engine::Registry::Get());
        // The locations' looks are read (headless, nothing draws them).
        Engine::RegisterPlatformRenderTypes(Engine::Registry::Get());
        Engine::SceneLoader& loader = Engine::SceneLoader::Of(w.world());
        VorplexTools::SingletonAutoInitializeBase::OnBeforeSceneLoad(w.world());
        VorplexTools::SingletonAssetBase::OnBeforeSceneLoad(w.world());
        Vorplex::QuarnSDK::VorplexSDK::Bootstrap(w.world());
        std::string error;
        EXPECT_NE(loader.LoadScene("Game", Engine::LoadSceneMode::Single, &error), nullptr) << error;
        Settle();
    }
    // Enough frames for loads, menu fades and camera blends to end.
    void Settle() { w.Step(60); }

    // A tap on the centre of the UI element at `path`, as a finger would.
    void Click(const std::string& path) {
        Engine::Vector2 centre{};
        ASSERT_TRUE(Engine::UISystem::ScreenCentreOf(w.world(), path, centre)) << path;
        w.Tap(centre);
    }

    // A root object of the game scene (the test world's own scene went with the single-mode load).
    Engine::SceneObject* Create(const std::string& name) {
        return w->CreateObject(name, nullptr, w->FindScene("Game"));
    }

    GameManager& Game() { return *GameManager::Instance(); }
    StateManager& State() { return *StateManager::Instance(); }
    SaveManager& Save() { return *SaveManager::Instance(); }
    TutoManager& Tuto() { return *TutoManager::Instance(); }
    Menus::InGame& Hud() { return *Game().GetIGMenu(); }
    VorplexTools::Menus::Menu& Menu(const std::string& name) {
        return *VorplexTools::Menus::MenuManager::Instance()->GetMenu(name);
    }
    bool Shown(const std::string& menu) { return Menu(menu).IsShownOrAlmost(); }
    std::string Camera() {
        auto* current = VorplexTools::CameraManager::CameraManager::Instance()->CurrentManagedCamera();
        return current ? current->Owner().Name() : "";
    }
    // The location scenes loaded now.
    std::vector<std::string> Locations() {
        std::vector<std::string> out;
        for (Engine::Scene* s : w->LoadedScenes())
            if (s->Name().rfind("Location", 0) == 0) out.push_back(s->Name());
        return out;
    }
    std::string ActiveLocation() {
        auto* data = VorplexTools::Levels::LevelManager::Instance()->ActiveLevelData();
        return data ? data->Id() : "";
    }

    // The analytics events so far, short: "custom_location_start 0", "progression start Level_0000".
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        for (const Engine::AnalyticsEvent& e : analytics.Events()) {
            if (e.type == Engine::AnalyticsEventType::Progression) {
                std::string line = std::string("progression ") + Engine::ProgressionStatusName(e.status);
                for (const std::string& id : e.ids)
                    line += " " + id;
                out.push_back(line);
                continue;
            }
            std::string line = e.id;
            if (const Engine::AnalyticsValue* n = e.fields.Find("location_number"))
                if (const auto* i = std::get_if<std::int32_t>(n)) line += " " + std::to_string(*i);
            if (e.value) line += " =" + std::to_string(*e.value);
            out.push_back(line);
        }
        return out;
    }
};

} // namespace GameFlowTests
