#pragma once
// The melting station turns gold nuggets into gold bars. A player holding at least `_nuggetRequired`
// nuggets who stops in its zone and lifts the finger starts a run: a fire starts, the view cuts to
// "MeltCamera", the character hides and the crucible appears. When the melt is done the nuggets are
// paid and the exit panel is shown; its button throws `_goldBarCreate` gold bars out of the station,
// which fly to the player. Between the two the store owes the player the nuggets (given back if the
// station goes or the game stops first), and each bar is owed until the player takes it. The station registers itself with the HUD when its run starts, so with
// two stations in a location the exit reaches the one that ran.
#include "game/core/MinMax.h"
#include "game/flow/MiniGameStations.h"
#include "game/goldchain/MiniGameDrag.h"
#include "game/player/ResourceDrop.h"

#include "platform/base/Object.h"
#include "platform/physics/TriggerReceiver.h"

namespace Engine {
class ObjectTemplate;
class ParticleSystem;
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace Engine

namespace Menus {
class InGame;
}
class Melt;

class MelteMiniGame : public MeltMiniGameExit, public Engine::TriggerReceiver {
public:
    // --- scene data
    Engine::Weak<Engine::SceneObject> _defaultMeltTransform;
    Engine::Weak<Engine::SceneObject> _meltTransform;
    Engine::Weak<Engine::ParticleSystem> _meltFire;
    Engine::Weak<Engine::ParticleSystem> _EndFeedback;
    Engine::Weak<Melt> _melt;
    int _nuggetRequired = 10;
    MinMaxFloat _xPlacementLimit{1, 2};
    MinMaxFloat _zPlacementLimit{1, 2};
    const Engine::ObjectTemplate* _goldTemplate = nullptr;
    int _goldBarCreate = 1;
    Engine::Weak<Engine::SceneObject> _defaultSpawn;
    // Where "MeltCamera" looks from during this station's runs (usually a child of the station);
    // unset, the camera keeps the pose the game scene gave it.
    Engine::Weak<Engine::SceneObject> _viewAnchor;

    // --- state
    bool playerHisHere = false;
    bool Running() const { return running_; }

    void ExitMeltMiniGame() override;
    // The crucible back at its rest position.
    void ResetMelt();
    // Called once per run by the crucible: the nuggets are paid here.
    void MiniGameFinished();

    const ResourceDrop& Drops() const { return drop_; }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    static void Bind(Engine::TypeBuilder<MelteMiniGame>& b);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnRelease();

    Engine::Weak<Menus::InGame> _igView;
    PlayerRelease release_;
    ResourceDrop drop_;
    bool running_ = false;
    bool usable_ = false; // the scene gave what a run needs
    int heldNuggets_ = 0; // taken at the finish, owed until the bars are thrown
};
