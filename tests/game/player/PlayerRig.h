#pragma once
// A small playing field for the player's tests: the preference store, UI, physics and haptics, the
// state manager, save store, input manager (holds on) and tutorial, a main camera, a ground box, a
// joystick, and the player with its controller, body, capsule and stack anchors. Stacked items,
// pans and pieces come from code templates. One physics step a frame at 50 frames per second unless
// a test asks for another frame time.
#include "tests/support/TestWorld.h"

#include "game/core/InputManager.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/liveops/TutoManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerController.h"
#include "game/player/Ressource.h"

#include "platform/animation/AnimationController.h"
#include "platform/camera/Camera.h"
#include "platform/runtime/SceneObject.h"
#include "platform/haptics/HapticsService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace PlayerTesting {

using namespace Engine;

class PlayerRig {
public:
    explicit PlayerRig(float frameTime = 0.02f) : w(frameTime) {
        w->AddSystem<PreferenceSystem>(w.world());
        w->AddSystem<UISystem>(w.world());
        std::string error;
        if (!InstallPhysics(w.world(), &error)) ADD_FAILURE() << error;
        World::CreationBatch batch(w.world());
        states = w.Create("StateManager")->AddComponent<StateManager>();
        save = w.Create("SaveManager")->AddComponent<SaveManager>();
        input = w.Create("InputManager")->AddComponent<InputManager>();
        input->m_holdEnabled = true;
        tuto = w.Create("TutoManager")->AddComponent<TutoManager>();

        SceneObject* cam = w.Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        cam->GetTransform().SetPosition({0, 11, -9});
        cam->GetTransform().SetEulerAngles({50, 0, 0});
        camera = cam->AddComponent<Camera>();

        SceneObject* ground = w.Create("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {200, 1, 200};

        joystick = w.Create("Joystick")->AddComponent<FloatingJoystick>();
        joystick->handleRange = 100;

        SceneObject* p = w.Create("Player");
        p->SetTag("Player");
        p->SetLayer("Player");
        anim = p->AddComponent<AnimationController>();
        anim->AddParameter("isMoving", AnimatorParameterType::Bool);
        anim->AddParameter("speed", AnimatorParameterType::Float);
        anim->AddParameter("inWater", AnimatorParameterType::Bool);
        body = p->AddComponent<RigidBody>();
        body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
        auto* capsule = p->AddComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.9f, 0};
        controller = p->AddComponent<PlayerController>();
        controller->_joystick = joystick;
        controller->_movementSpeed = 6;
        controller->_underWaterSpeed = 3;
        player = p->AddComponent<Player>();
        player->Poses()._anim = anim;
        player->Stacks()._currencyPos = w.Create("CurrencyPos", p);
        player->Stacks()._panStackPos = w.Create("PanStackPos", p);
        player->Dirt()._plate = w.Create("Plate", p);
        player->Poses()._character = w.Create("Character", p);
        player->Stacks()._currencyGap = 0.25f;
        player->Stacks()._panGap = 0.1f;
        player->Stacks()._currencyStackLimite = 10;
        player->Stacks()._panStackLimite = 3;
        for (CurrencyType t :
             {CurrencyType::NUGGET, CurrencyType::GOLD, CurrencyType::JEWELRY, CurrencyType::DIRT})
            player->Stacks()._playerStackCurrencyData.push_back({t, &item});
    }

    // The first frame: managers start; then the game's MENU (the player rebuilds) and GAME.
    void Play() {
        w.Step();
        states->ChangeState(GameState::MENU);
        states->ChangeState(GameState::GAME);
        w.Step();
    }

    // A loose piece at `at`, released for pickup unless asked not to.
    Ressource* Piece(CurrencyType type, int value, Vector3 at, bool released = true) {
        SceneObject* o = w.Create("Piece");
        o->GetTransform().SetPosition(at);
        auto* r = o->AddComponent<Ressource>();
        r->_type = type;
        r->_value = value;
        auto* trigger = o->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.3f;
        w.Step();
        if (released) r->SetRessource();
        return r;
    }

    int Stored(CurrencyType type) { return save->GetPlayerCurrency(type); }
    Vector3 Where() const { return player->GetTransform().Position(); }
    int Pulses(HapticType type) { return HapticsService::Of(w.world()).Count(type); }

    CodeTemplate item{"Item", [](SceneObject&) {}};
    Testing::TestWorld w;
    StateManager* states = nullptr;
    SaveManager* save = nullptr;
    InputManager* input = nullptr;
    TutoManager* tuto = nullptr;
    Camera* camera = nullptr;
    FloatingJoystick* joystick = nullptr;
    AnimationController* anim = nullptr;
    RigidBody* body = nullptr;
    PlayerController* controller = nullptr;
    Player* player = nullptr;
};

} // namespace PlayerTesting
