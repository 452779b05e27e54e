#pragma once
// The sieving station turns a dirt load into gold nuggets. A player who stops in its zone with a
// load (river dirt on the plate, or a pan from the digging worker) and lifts the finger starts a run:
// the view cuts to "SievingCamera", the character hides and the sieve appears, full of dirt with the
// run's nuggets in it. Once the sieve is washed the exit panel shows the reward; its button throws
// that many nugget resources out of the station, which then fly to the player.
//
// The reward of a river load comes from a shuffled deck of base counts (`_nuggetList`, every card
// once per pass), raised by the highlighted nuggets picked up in the river and scaled by how full the
// load was, at least 1; a pan always yields 5.
//
// A pan taken for a run is owed back to the player until the run's exit throws the nuggets (which
// are owed in turn until taken): a run that never exits loses nothing. A pan is used only while the
// store holds one: a convert zone may have taken stored dirt without
// taking a pan off the stack, and the store never goes below 0. The station registers itself with
// the HUD when its run starts, so with two stations in a location the exit reaches the one that ran.
#include "game/core/MinMax.h"
#include "game/flow/MiniGameStations.h"
#include "game/goldchain/MiniGameDrag.h"
#include "game/player/ResourceDrop.h"

#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/physics/TriggerReceiver.h"

#include <vector>

namespace Engine {
class ObjectTemplate;
class ParticleSystem;
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace Engine

namespace Menus {
class InGame;
}
class Sieve;

class SieveMiniGame : public SieveMiniGameExit, public Engine::TriggerReceiver {
public:
    static constexpr int kPanReward = 5;

    // --- scene data
    Engine::Weak<Engine::SceneObject> _defaultSieveTransform;
    Engine::Weak<Engine::SceneObject> _sieveTransform;
    Engine::Weak<Engine::ParticleSystem> _sieveWater;
    Engine::Weak<Engine::ParticleSystem> _EndFeedback;
    std::vector<int> _nuggetList{3, 4, 5};
    Engine::Weak<Sieve> _minigame;
    MinMaxFloat _xPlacementLimit{1, 2};
    MinMaxFloat _zPlacementLimit{1, 2};
    const Engine::ObjectTemplate* _nuggetTemplate = nullptr;
    Engine::Weak<Engine::SceneObject> _defaultSpawn;
    // Where "SievingCamera" looks from during this station's runs (usually a child of the station);
    // unset, the camera keeps the pose the game scene gave it.
    Engine::Weak<Engine::SceneObject> _viewAnchor;

    // --- state
    bool playerHisHere = false;
    std::vector<int> _nuggetListBuffer;
    int _currentGoldNugget = 0;
    // A run of this station is under way (started and not yet left).
    bool Running() const { return running_; }

    // The exit panel's button: throws the reward and gives the player back the game.
    void ExitSieveMiniGame() override;
    // The sieve back at its rest position.
    void ResetSieve();
    // Called once per run by the sieve.
    void MiniGameFinished();
    // The reward of a river load, drawn from the deck.
    int nbNugget();

    const ResourceDrop& Drops() const { return drop_; }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    static void Bind(Engine::TypeBuilder<SieveMiniGame>& b);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnRelease();
    // Says "needs dirt" over the station when the player brings none (no pan, an empty plate).
    bool ShowNeedsIfEmpty();

    Engine::Weak<Menus::InGame> _igView;
    PlayerRelease release_;
    ResourceDrop drop_;
    bool running_ = false;
    bool usable_ = false; // the scene gave what a run needs
    bool heldPan_ = false; // the run's pan, owed back until its exit
};
