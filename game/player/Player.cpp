#include "game/player/Player.h"

#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/liveops/TutoManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGame.h"
#include "game/player/Haptic.h"
#include "game/player/PlayerController.h"
#include "game/player/Ressource.h"

#include "platform/animation/AnimationController.h"
#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

using namespace Engine;

void PlayerCurrencyData::Bind(TypeBuilder<PlayerCurrencyData>& b) {
    b.Field("_type", &PlayerCurrencyData::_type).Field("_prefab", &PlayerCurrencyData::_prefab);
}

void Player::Bind(TypeBuilder<Player>& b) {
    b.Field("m_persistAcrossScene", &Player::m_persistAcrossScene)
        .Field("_anim", &Player::_anim)
        .Field("_igView", &Player::_igView)
        .Field("_character", &Player::_character)
        .Field("_playerStackCurrencyData", &Player::_playerStackCurrencyData)
        .Field("_catchBodySphereRange", &Player::_catchBodySphereRange)
        .Field("_currencyPos", &Player::_currencyPos)
        .Field("_currencyGap", &Player::_currencyGap)
        .Field("_currencyStackLimite", &Player::_currencyStackLimite)
        .Field("_plate", &Player::_plate)
        .Field("_mesh", &Player::_mesh)
        .Field("_panStackPos", &Player::_panStackPos)
        .Field("_panGap", &Player::_panGap)
        .Field("_panStackLimite", &Player::_panStackLimite)
        .Method("Init", &Player::Init)
        .Method("ResetPlayerSieveMiniGame", &Player::ResetPlayerSieveMiniGame)
        .Method("ShowPlayer", &Player::ShowPlayer);
}

void Player::Awake() {
    SingletonMB<Player>::Awake();
    if (IsDestroyed()) return;
    _playerController.Reset(Owner().GetComponent<PlayerController>());
    _playerStack.clear();
    _playerGoStackBuffer.clear();
    _playerPanStackBuffer.clear();
    if (StateManager* states = StateManager::Instance())
        stateListener_ = states->OnGameStateChanged.Add([this](GameState s) { OnStateChanged(s); }, this);
}

void Player::OnStateChanged(GameState state) {
    if (state == GameState::MENU) {
        Init();
    } else if (state == GameState::GAME) {
        if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->IsOpenAt(0)) tuto->SetMoveRiverPos();
    }
}

Menus::InGame* Player::View() const {
    // A player made from a template knows no scene object: the game manager's view is the one.
    if (Menus::InGame* view = _igView.Get()) return view;
    const GameManager* game = GameManager::Instance();
    return game ? game->GetIGMenu() : nullptr;
}

// ---------------------------------------------------------------- rebuild

void Player::Init() {
    GetTransform().SetPositionAndRotation(Vector3(0), IdentityRotation());
    highlightNugget = 0;
    _collider.Reset(Owner().GetComponent<Collider>());
    // Whatever mini-game was under way belongs to the location being left.
    miniGame = false;
    ShowPlayer();
    // Whatever the stacks showed during play goes first: what follows shows the store and only it.
    ClearStacks();
    SaveManager* save = SaveManager::Instance();
    for (const PlayerCurrencyData& entry : _playerStackCurrencyData) {
        const int amount = save ? save->GetPlayerCurrency(entry._type) : 0;
        if (amount <= 0) continue;
        if (entry._type == CurrencyType::DIRT) SetPanAnim(true);
        // Bounded: a damaged store (billions of items) would otherwise never finish the rebuild.
        AddPlayerStack(entry._type, std::min(amount, kMostItemsRebuilt));
    }
    _currencyStackBuffer = static_cast<int>(_playerStack.size());
    ResetPlayerSieveMiniGame();
}

void Player::ClearStacks() {
    for (auto& item : _playerGoStackBuffer)
        GetWorld().Destroy(item.Get());
    for (auto& pan : _playerPanStackBuffer)
        GetWorld().Destroy(pan.Get());
    _playerStack.clear();
    _playerGoStackBuffer.clear();
    _playerPanStackBuffer.clear();
    _currencyStackBuffer = 0;
    _panStackBuffer = 0;
    currencyStackFull = false;
    panStackFull = false;
    SetPanAnim(false);
}

// ---------------------------------------------------------------- stacks

const PlayerCurrencyData* Player::EntryFor(CurrencyType type) const {
    for (const PlayerCurrencyData& e : _playerStackCurrencyData)
        if (e._type == type) return &e;
    return nullptr;
}

void Player::AddPlayerStack(CurrencyType _type, int _value) {
    const PlayerCurrencyData* entry = EntryFor(_type);
    if (!entry || !entry->_prefab) {
        Debug::LogWarning(Owner().Path() + ": Player has no stacked item for " + ToString(_type) +
                          " in _playerStackCurrencyData; the stack does not show it");
        return;
    }
    World& world = GetWorld();
    if (_type == CurrencyType::DIRT) {
        if (panStackFull) return;
        Debug::Log("NEw Go nb Dirt : " + std::to_string(_value));
        const int n = _value <= 0 ? 1 : _value;
        SceneObject* anchor = _panStackPos.Get() ? _panStackPos.Get() : &Owner();
        for (int i = 0; i < n; ++i) {
            Debug::Log("newGoNb FOR");
            SceneObject* pan = world.Instantiate(*entry->_prefab, anchor);
            if (!pan) continue;
            _playerPanStackBuffer.emplace_back(pan);
            pan->GetTransform().SetLocalPosition(
                Vector3(0, _panGap * static_cast<float>(_playerPanStackBuffer.size() - 1), 0));
            pan->GetTransform().SetLocalRotation(IdentityRotation());
            if (++_panStackBuffer >= _panStackLimite) panStackFull = true;
        }
        return;
    }
    if (currencyStackFull) return;
    const int n = std::max(_value, 1);
    SceneObject* anchor = _currencyPos.Get() ? _currencyPos.Get() : &Owner();
    for (int i = 0; i < n; ++i) {
        SceneObject* item = world.Instantiate(*entry->_prefab, anchor);
        if (!item) continue;
        _playerStack.push_back(*entry);
        _playerGoStackBuffer.emplace_back(item);
        item->GetTransform().SetLocalPosition(
            Vector3(0, _currencyGap * static_cast<float>(_playerStack.size() - 1), 0));
        item->GetTransform().SetLocalRotation(IdentityRotation());
        if (++_currencyStackBuffer >= _currencyStackLimite) currencyStackFull = true;
    }
}

void Player::RemoveCurrencyFromStack(CurrencyType _type, int _value) {
    const int n = std::max(_value, 1);
    for (int i = 0; i < n; ++i) {
        const auto it = std::find_if(_playerStack.begin(), _playerStack.end(),
                                     [&](const PlayerCurrencyData& d) { return d._type == _type; });
        if (it == _playerStack.end()) continue;
        const auto index = it - _playerStack.begin();
        GetWorld().Destroy(_playerGoStackBuffer[static_cast<std::size_t>(index)].Get());
        _playerStack.erase(it);
        _playerGoStackBuffer.erase(_playerGoStackBuffer.begin() + index);
        --_currencyStackBuffer;
    }
    // From the count, not cleared outright: a removal that found nothing must not open the stack
    // past its limit.
    currencyStackFull = _currencyStackBuffer >= _currencyStackLimite;
    Respace();
}

void Player::Respace() {
    for (std::size_t i = 0; i < _playerGoStackBuffer.size(); ++i)
        if (SceneObject* o = _playerGoStackBuffer[i].Get())
            o->GetTransform().SetLocalPosition(Vector3(0, _currencyGap * static_cast<float>(i), 0));
}

void Player::RemovePanFromStack() {
    if (_playerPanStackBuffer.empty()) return;
    SceneObject* top = _playerPanStackBuffer.back().Get();
    _playerPanStackBuffer.pop_back();
    --_panStackBuffer;
    if (_playerPanStackBuffer.empty()) SetPanAnim(false);
    GetWorld().Destroy(top);
    panStackFull = _panStackBuffer >= _panStackLimite;
    for (std::size_t i = 0; i < _playerPanStackBuffer.size(); ++i)
        if (SceneObject* o = _playerPanStackBuffer[i].Get())
            o->GetTransform().SetLocalPosition(Vector3(0, _panGap * static_cast<float>(i), 0));
}

void Player::AddStack() {
    if (++_currencyStackBuffer >= _currencyStackLimite) currencyStackFull = true;
}

void Player::AddPanStack() {
    if (++_panStackBuffer >= _panStackLimite) panStackFull = true;
}

// ---------------------------------------------------------------- paying

int Player::BuyPart(CurrencyType type, int value) {
    SaveManager* save = SaveManager::Instance();
    const int stored = save->GetPlayerCurrency(type);
    if (stored <= 0) return 0;
    // A payment of nothing or less is one unit: a negative one would add to the store.
    int n = value <= 0 ? 1 : value;
    if (n >= stored) n = stored;
    save->SetPlayerCurrency(type, stored - n);
    RemoveCurrencyFromStack(type, n);
    return n;
}

int Player::GiveResource(CurrencyType type) {
    SaveManager* save = SaveManager::Instance();
    const int stored = save->GetPlayerCurrency(type);
    if (stored <= 0) return 0;
    save->SetPlayerCurrency(type, stored - 1);
    GameHaptic(GetWorld(), HapticType::LightImpact);
    RemoveCurrencyFromStack(type, 1);
    return 1;
}

// ---------------------------------------------------------------- dirt

void Player::setDirtValue(float value) {
    dirtValue_ = std::min(value, 100.0f);
    if (Menus::InGame* view = View()) view->UpdateDirtGauge(dirtValue_);
}

void Player::setDirtPlate(float value) {
    dirtPlate_ = std::max(value, 0.0f);
    for (const auto& mesh : _mesh)
        if (MeshRenderer* m = mesh.Get()) m->SetBlendShapeWeight(0, dirtPlate_);
}

// ---------------------------------------------------------------- poses

void Player::SetPlayerMovement(bool _value) {
    if (AnimationController* a = _anim.Get()) a->SetBool("isMoving", _value);
    isMoving = _value;
}

void Player::SetPlayerMovementSpeed(float _value) {
    if (AnimationController* a = _anim.Get()) a->SetFloat("speed", _value);
}

void Player::SetPanAnim(bool _value) {
    if (AnimationController* a = _anim.Get()) a->SetBool("inWater", _value);
}

void Player::SetPlayerInRiver(bool _value) {
    SetPanAnim(_value);
    if (Menus::InGame* view = View()) view->SetDirtGauge(_value);
    if (SceneObject* plate = _plate.Get()) plate->SetActive(_value);
}

void Player::ShowPlayer() {
    if (SceneObject* character = _character.Get()) character->SetActive(!miniGame);
    if (Collider* c = _collider.Get()) c->SetEnabled(!miniGame);
}

void Player::EnableJoystick(bool _value) {
    if (PlayerController* c = _playerController.Get()) c->EnableJoystick(_value);
}

void Player::SetPlayerInMinigame() {
    if (Menus::InGame* view = View()) view->SetDirtGauge(!miniGame);
    ShowPlayer();
    EnableJoystick(!miniGame);
}

void Player::ResetPlayerSieveMiniGame() {
    setDirtPlate(100);
    setDirtValue(0);
    if (SceneObject* plate = _plate.Get()) plate->SetActive(false);
    if (Menus::InGame* view = View()) view->SetDirtGauge(false);
}

void Player::ChangePlayerSpeed(bool _value) {
    if (PlayerController* c = _playerController.Get()) c->ChangeMovementSpeed(_value);
}

void Player::ReleaseButton() {
    OnReleaseButton.Raise();
}

// ---------------------------------------------------------------- resource search

void Player::Update() {
    const StateManager* states = StateManager::Instance();
    if (states && states->CurrentState == GameState::GAME) SearchResources();
}

void Player::SearchResources() {
    const int layer = Layers::NameToLayer(Ressource::kLayerName);
    if (layer < 0) return;
    const Vector3 at = GetTransform().Position();
    for (Collider* c : PhysicsWorld::Of(GetWorld()).OverlapSphere(at, _catchBodySphereRange, 1u << layer))
        if (Ressource* r = c->Owner().GetComponent<Ressource>(); r && !r->_catch) r->GetCatch(at);
}
