#pragma once
// What the player owns, shown as two stacks on its body: a resource stack on its back (nuggets, gold
// bars, jewelry) and a pan stack in front (pans of dirt). The stacks only show the store: nothing
// here reads or writes it.
#include "game/core/CoreTypes.h"

#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

#include <vector>

#include <string>

namespace Engine {
class Component;
class ObjectTemplate;
class SceneObject;
class Text;
} // namespace Engine

class PlayerPoses;

// One kind of item the stacks can show, and the template of one item of it.
struct PlayerCurrencyData {
    CurrencyType _type = CurrencyType::NUGGET;
    const Engine::ObjectTemplate* _prefab = nullptr;

    bool operator==(const PlayerCurrencyData& o) const { return _type == o._type && _prefab == o._prefab; }
    static void Bind(Engine::TypeBuilder<PlayerCurrencyData>& b);
};

class PlayerStacks {
public:
    // The items are made in `host`'s world, under its object when an anchor is missing; the pan pose
    // ends with the last pan.
    PlayerStacks(Engine::Component& host, PlayerPoses& poses) : host_(host), poses_(poses) {}
    PlayerStacks(const PlayerStacks&) = delete;
    PlayerStacks& operator=(const PlayerStacks&) = delete;

    // --- scene data
    // One entry per type that can be stacked, DIRT included, in rebuild order.
    std::vector<PlayerCurrencyData> _playerStackCurrencyData;
    Engine::Weak<Engine::SceneObject> _currencyPos;
    float _currencyGap = 0.3f;
    int _currencyStackLimite = 10;
    Engine::Weak<Engine::SceneObject> _panStackPos;
    float _panGap = 0.2f;
    int _panStackLimite = 5;
    // How many resource items are drawn, so the stack stays below the height that would hide the
    // character (0: all). Beyond it the count shows beside the stack, and a full stack says so.
    int _shownItemLimit = 0;
    Engine::Weak<Engine::SceneObject> _countDisplay; // under the resource anchor, placed at the top
    Engine::Weak<Engine::Text> _countText;
    std::string _countPrefix = "x";
    std::string _fullText = "MAX";

    // --- state
    bool currencyStackFull = false;
    bool panStackFull = false;

    int panStackCount() const { return static_cast<int>(_playerPanStackBuffer.size()); }
    // The type of each item on the resource stack and the item objects, bottom first.
    const std::vector<PlayerCurrencyData>& StackTypes() const { return _playerStack; }
    const std::vector<Engine::Weak<Engine::SceneObject>>& StackObjects() const {
        return _playerGoStackBuffer;
    }
    const std::vector<Engine::Weak<Engine::SceneObject>>& PanObjects() const { return _playerPanStackBuffer; }
    int CurrencyStackBuffer() const { return _currencyStackBuffer; }
    int PanStackBuffer() const { return _panStackBuffer; }

    // Shows `_value` more items (at least one); refused while the matching stack is full.
    void AddPlayerStack(CurrencyType _type, int _value);
    // Takes up to `_value` items (at least one) of the type off the resource stack, lowest first.
    void RemoveCurrencyFromStack(CurrencyType _type, int _value);
    void RemovePanFromStack();
    // Count one more item or pan against the limit without showing it.
    void AddStack();
    void AddPanStack();
    // Both stacks empty, every item gone.
    void Clear();
    // The resource stack counts what it shows, no more.
    void RecountItems() {
        _currencyStackBuffer = static_cast<int>(_playerStack.size());
        ShowCount();
    }
    // The items drawn (at most the shown limit) and the label beside them: "MAX" when full, the
    // count when more are carried than drawn, nothing otherwise.
    void ShowCount();

private:
    const PlayerCurrencyData* EntryFor(CurrencyType type) const;
    void Respace();

    Engine::Component& host_;
    PlayerPoses& poses_;
    std::vector<PlayerCurrencyData> _playerStack;
    std::vector<Engine::Weak<Engine::SceneObject>> _playerGoStackBuffer;
    std::vector<Engine::Weak<Engine::SceneObject>> _playerPanStackBuffer;
    int _currencyStackBuffer = 0;
    int _panStackBuffer = 0;
};
