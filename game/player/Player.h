#pragma once
// The character the user walks around. Its jobs are parts of their own: the stacks that show what it
// owns, paying, the dirt load, the poses and pulling loose resources in. The player binds their scene
// data, switches between play and mini-games, and takes the pieces it touches. The stored amounts are
// the truth: the stacks only show them, and every return to MENU rebuilds both stacks from them (from
// empty, so they never show more than is stored).
#include "game/core/CoreTypes.h"
#include "game/core/SingletonMB.h"
#include "game/player/PlayerDirt.h"
#include "game/player/PlayerPoses.h"
#include "game/player/PlayerStacks.h"
#include "game/player/PlayerWallet.h"
#include "game/player/ResourcePull.h"
#include "game/player/ResourceTaker.h"

#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

namespace Engine {
class Collider;
}

class Player : public SingletonMB<Player>, public ResourceTaker {
public:
    using OnReleaseButtonEvent = Engine::Event<>;

    // Far more than a stack shows in play.
    static constexpr int kMostItemsRebuilt = 1000;

    // The user let go of the joystick after moving.
    OnReleaseButtonEvent OnReleaseButton;

    // --- state
    bool miniGame = false;
    int highlightNugget = 0;

    PlayerStacks& Stacks() { return stacks_; }
    const PlayerStacks& Stacks() const { return stacks_; }
    PlayerWallet& Wallet() { return wallet_; }
    PlayerDirt& Dirt() { return dirt_; }
    const PlayerDirt& Dirt() const { return dirt_; }
    PlayerPoses& Poses() { return poses_; }
    const PlayerPoses& Poses() const { return poses_; }
    ResourcePull& Pull() { return pull_; }

    // --- play and mini-games
    void SetPlayerInRiver(bool _value);
    // The body is shown exactly outside mini-games.
    void ShowPlayer();
    void EnableJoystick(bool _value);
    void ChangePlayerSpeed(bool _value);
    void SetPlayerInMinigame();
    void ResetPlayerSieveMiniGame();
    void ReleaseButton();

    // Back to the origin in its normal state, with both stacks rebuilt from the stored amounts (at most
    // kMostItemsRebuilt of a type: never more than is stored).
    void Init();

    // --- taking loose pieces
    bool RefusesPiece(CurrencyType type, bool unstacked) const override;
    void TookPiece(CurrencyType type, int amount) override;
    Engine::Vector3 PullTarget() const override;
    Engine::Component& TakerComponent() override { return *this; }

    static void Bind(Engine::TypeBuilder<Player>& b);

protected:
    void Awake() override;
    void Update() override;

private:
    void OnStateChanged(GameState state);

    PlayerPoses poses_;
    PlayerStacks stacks_{*this, poses_};
    PlayerWallet wallet_{*this, stacks_};
    PlayerDirt dirt_;
    ResourcePull pull_;
    Engine::Weak<Engine::Collider> _collider;
    Engine::ListenerId stateListener_ = 0;
};
