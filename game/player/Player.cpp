/*
 * Directs the parts of the walking character: state changes, mini-games and loose pieces arrive
 * here and are passed on to the poses, stacks, dirt and pull. MENU rebuilds the character through
 * Init; GAME opens the tutorial and lets Update search for pieces. The search gets the player as
 * its taker, whose side of the exchange is RefusesPiece, PullTarget and TookPiece.
 * SetPlayerInMinigame and ShowPlayer only read miniGame, so it must be set before they are called.
 */
#include "game/player/Player.h"

#include "game/core/FXManager.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StateManager.h"
#include "game/liveops/TutoManager.h"
#include "game/flow/InGame.h"
#include "game/player/PlayerMotion.h"

#include "platform/animation/AnimationController.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

#include <algorithm>

using namespace Engine;

void Player::Bind(TypeBuilder<Player>& b) {
    // The parts' fields are bound through two pointers, first the part and then its member, so
    // scene data sees them as fields of the player itself.
    b.Field("m_persistAcrossScene", &Player::m_persistAcrossScene)
        .Field("_anim", &Player::poses_, &PlayerPoses::_anim)
        .Field("_igView", &Player::dirt_, &PlayerDirt::_igView)
        .Field("_character", &Player::poses_, &PlayerPoses::_character)
        .Field("_playerStackCurrencyData", &Player::stacks_, &PlayerStacks::_playerStackCurrencyData)
        .Field("_catchBodySphereRange", &Player::pull_, &ResourcePull::_catchBodySphereRange)
        .Field("_currencyPos", &Player::stacks_, &PlayerStacks::_currencyPos)
        .Field("_currencyGap", &Player::stacks_, &PlayerStacks::_currencyGap)
        .Field("_currencyStackLimite", &Player::stacks_, &PlayerStacks::_currencyStackLimite)
        .Field("_plate", &Player::dirt_, &PlayerDirt::_plate)
        .Field("_mesh", &Player::dirt_, &PlayerDirt::_mesh)
        .Field("_panStackPos", &Player::stacks_, &PlayerStacks::_panStackPos)
        .Field("_panGap", &Player::stacks_, &PlayerStacks::_panGap)
        .Field("_panStackLimite", &Player::stacks_, &PlayerStacks::_panStackLimite)
        .Field("_shownItemLimit", &Player::stacks_, &PlayerStacks::_shownItemLimit)
        .Field("_countDisplay", &Player::stacks_, &PlayerStacks::_countDisplay)
        .Field("_countText", &Player::stacks_, &PlayerStacks::_countText)
        .Field("_countPrefix", &Player::stacks_, &PlayerStacks::_countPrefix)
        .Field("_fullText", &Player::stacks_, &PlayerStacks::_fullText)
        .Method("Init", &Player::Init)
        .Method("ResetPlayerSieveMiniGame", &Player::ResetPlayerSieveMiniGame)
        .Method("ShowPlayer", &Player::ShowPlayer);
}

void Player::Awake() {
    SingletonMB<Player>::Awake();
    // The base Awake can leave this object destroyed. It must not listen then, or MENU would run
    // Init on it as well.
    if (IsDestroyed()) return;
    if (StateManager* states = StateManager::Instance())
        stateListener_ = states->OnGameStateChanged.Add([this](GameState s) { OnStateChanged(s); }, this);
}

void Player::OnStateChanged(GameState state) {
    if (state == GameState::MENU) {
        Init();
    } else if (state == GameState::GAME) {
        // SetMoveRiverPos raises the step to 1, so a later return from the menu to GAME does not
        // open the tutorial again.
        if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->IsOpenAt(0)) tuto->SetMoveRiverPos();
    }
}

// ---------------------------------------------------------------- rebuild

void Player::Init() {
    GetTransform().SetPositionAndRotation(Vector3(0), IdentityRotation());
    highlightNugget = 0;
    // Fetched before ShowPlayer, which hands the collider to the poses along with the visibility
    // of the body.
    _collider.Reset(Owner().GetComponent<Collider>());
    // Whatever mini-game was under way belongs to the location being left.
    miniGame = false;
    ShowPlayer();
    // Whatever the stacks showed during play goes first: what follows shows the store and only it.
    stacks_.Clear();
    SaveManager* save = SaveManager::Instance();
    // Only types listed here are rebuilt. Without a save manager each amount counts as 0 and the
    // stacks stay empty.
    for (const PlayerCurrencyData& entry : stacks_._playerStackCurrencyData) {
        const int amount = save ? save->GetPlayerCurrency(entry._type) : 0;
        if (amount <= 0) continue;
        if (entry._type == CurrencyType::DIRT) poses_.SetPanAnim(true);
        // Bounded: a damaged store (billions of items) would otherwise never finish the rebuild.
        stacks_.AddPlayerStack(entry._type, std::min(amount, kMostItemsRebuilt));
    }
    // Comes after the loop so that the count covers all the types just added.
    stacks_.RecountItems();
    ResetPlayerSieveMiniGame();
}

// ---------------------------------------------------------------- play and mini-games

void Player::SetPlayerInRiver(bool _value) {
    poses_.SetPanAnim(_value);
    dirt_.ShowGauge(_value);
    dirt_.ShowPlate(_value);
}

void Player::ShowPlayer() {
    poses_.ShowBody(!miniGame, _collider.Get());
}

void Player::EnableJoystick(bool _value) {
    if (PlayerMotion* motion = Owner().GetComponent<PlayerMotion>()) motion->EnableJoystick(_value);
}

void Player::ChangePlayerSpeed(bool _value) {
    if (PlayerMotion* motion = Owner().GetComponent<PlayerMotion>()) motion->ChangeMovementSpeed(_value);
}

void Player::SetPlayerInMinigame() {
    // Serves both directions: with miniGame true the gauge, the body and the joystick go off, with
    // false they come back.
    dirt_.ShowGauge(!miniGame);
    ShowPlayer();
    EnableJoystick(!miniGame);
}

void Player::ResetPlayerSieveMiniGame() {
    dirt_.Reset();
}

void Player::ReleaseButton() {
    OnReleaseButton.Raise();
}

// ---------------------------------------------------------------- loose pieces

bool Player::RefusesPiece(CurrencyType type, bool unstacked) const {
    // An unstacked piece gets past a full currency stack, but dirt still faces the second test: it
    // is refused while the pan stack is full or some dirt is already loaded.
    if (stacks_.currencyStackFull && !unstacked) return true;
    return type == CurrencyType::DIRT && (stacks_.panStackFull || dirt_.dirtValue() > 0);
}

// Does not ask RefusesPiece again, so the caller must have done so. Money is not stacked, yet it
// gets the same sound, punch and amount display as other pieces.
void Player::TookPiece(CurrencyType type, int amount) {
    if (type == CurrencyType::DIRT) poses_.SetPanAnim(true);
    if (type != CurrencyType::MONEY) stacks_.AddPlayerStack(type, amount);
    SoundManager::Play(SoundId::PICKUP);
    FXManager::PunchOf(poses_._character.Get());
    FXManager::Amount(*this, GetTransform().Position(), amount);
}

Vector3 Player::PullTarget() const {
    return GetTransform().Position();
}

void Player::Update() {
    // Done in every state, so the carrying pose also follows a rebuild in the menu; only the
    // search for pieces is limited to GAME.
    poses_.SetCarrying(!stacks_.StackTypes().empty());
    const StateManager* states = StateManager::Instance();
    if (states && states->CurrentState == GameState::GAME) pull_.Search(GetWorld(), GetTransform().Position(), *this);
}
