#pragma once
// The character the user walks around. It shows what the player owns as two stacks on its body, a
// resource stack on its back (nuggets, gold bars, jewelry) and a pan stack in front (pans of dirt),
// pays resources into stations, pulls nearby loose resources in, carries the dirt load from the river
// and switches its poses. The stored amounts are the truth: the stacks only show them, and every
// return to MENU rebuilds both stacks from them (from empty, so they never show more than is stored).
#include "game/core/CoreTypes.h"
#include "game/core/SingletonMB.h"

#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

#include <vector>

namespace Engine {
class AnimationController;
class MeshRenderer;
class Collider;
class ObjectTemplate;
class SceneObject;
} // namespace Engine

class PlayerController;
namespace Menus {
class InGame;
}

// One kind of item the stacks can show, and the template of one item of it.
struct PlayerCurrencyData {
    CurrencyType _type = CurrencyType::NUGGET;
    const Engine::ObjectTemplate* _prefab = nullptr;

    bool operator==(const PlayerCurrencyData& o) const { return _type == o._type && _prefab == o._prefab; }
    static void Bind(Engine::TypeBuilder<PlayerCurrencyData>& b);
};

class Player : public SingletonMB<Player> {
public:
    using OnReleaseButtonEvent = Engine::Event<>;

    // Far more than a stack shows in play.
    static constexpr int kMostItemsRebuilt = 1000;

    // The user let go of the joystick after moving.
    OnReleaseButtonEvent OnReleaseButton;

    // --- scene data
    Engine::Weak<Engine::AnimationController> _anim; // "isMoving", "speed", "inWater"
    Engine::Weak<Menus::InGame> _igView;             // the dirt gauge
    Engine::Weak<Engine::SceneObject> _character;
    // One entry per type that can be stacked, DIRT included, in rebuild order.
    std::vector<PlayerCurrencyData> _playerStackCurrencyData;
    float _catchBodySphereRange = 3;
    Engine::Weak<Engine::SceneObject> _currencyPos;
    float _currencyGap = 0.3f;
    int _currencyStackLimite = 10;
    Engine::Weak<Engine::SceneObject> _plate;
    // Meshes whose blend shape 0 shows the dirt left on the plate (0 to 100).
    std::vector<Engine::Weak<Engine::MeshRenderer>> _mesh;
    Engine::Weak<Engine::SceneObject> _panStackPos;
    float _panGap = 0.2f;
    int _panStackLimite = 5;

    // --- state
    bool isMoving = false;
    bool miniGame = false;
    int highlightNugget = 0;
    bool currencyStackFull = false;
    bool panStackFull = false;

    float dirtValue() const { return dirtValue_; }
    // At most 100.
    void setDirtValue(float value);
    float dirtPlate() const { return dirtPlate_; }
    // At least 0; blend shape 0 of every mesh in `_mesh` shows it.
    void setDirtPlate(float value);
    int panStackCount() const { return static_cast<int>(_playerPanStackBuffer.size()); }

    // The type of each item on the resource stack and the item objects, bottom first.
    const std::vector<PlayerCurrencyData>& StackTypes() const { return _playerStack; }
    const std::vector<Engine::Weak<Engine::SceneObject>>& StackObjects() const {
        return _playerGoStackBuffer;
    }
    const std::vector<Engine::Weak<Engine::SceneObject>>& PanObjects() const { return _playerPanStackBuffer; }
    int CurrencyStackBuffer() const { return _currencyStackBuffer; }
    int PanStackBuffer() const { return _panStackBuffer; }

    // --- paying
    // Pays up to `value` units (1 when `value` is 0 or less) of what is stored; returns how many.
    int BuyPart(CurrencyType type, int value);
    // Pays one unit with a light pulse; 0 when nothing is stored.
    int GiveResource(CurrencyType type);

    // --- stacks (display only; the store is not touched)
    // Shows `_value` more items (at least one); refused while the matching stack is full.
    void AddPlayerStack(CurrencyType _type, int _value);
    // Takes up to `_value` items (at least one) of the type off the resource stack, lowest first.
    void RemoveCurrencyFromStack(CurrencyType _type, int _value);
    void RemovePanFromStack();
    // Count one more item or pan against the limit without showing it.
    void AddStack();
    void AddPanStack();

    // --- poses and switches
    void SetPlayerMovement(bool _value);
    void SetPlayerMovementSpeed(float _value);
    void ChangePlayerSpeed(bool _value);
    void SetPlayerInRiver(bool _value);
    void SetPanAnim(bool _value);
    void ShowPlayer();
    void EnableJoystick(bool _value);
    void SetPlayerInMinigame();
    void ResetPlayerSieveMiniGame();
    void ReleaseButton();

    // Back to the origin in its normal state, with both stacks rebuilt from the stored amounts (at most
    // kMostItemsRebuilt of a type: never more than is stored).
    void Init();

    PlayerController* Controller() const { return _playerController.Get(); }

    static void Bind(Engine::TypeBuilder<Player>& b);

protected:
    void Awake() override;
    void Update() override;

private:
    void OnStateChanged(GameState state);
    Menus::InGame* View() const;
    const PlayerCurrencyData* EntryFor(CurrencyType type) const;
    void ClearStacks();
    void Respace();
    void SearchResources();

    Engine::Weak<PlayerController> _playerController;
    std::vector<PlayerCurrencyData> _playerStack;
    std::vector<Engine::Weak<Engine::SceneObject>> _playerGoStackBuffer;
    std::vector<Engine::Weak<Engine::SceneObject>> _playerPanStackBuffer;
    Engine::Weak<Engine::Collider> _collider;
    int _currencyStackBuffer = 0;
    int _panStackBuffer = 0;
    float dirtValue_ = 0;
    float dirtPlate_ = 100;
    Engine::ListenerId stateListener_ = 0;
};
