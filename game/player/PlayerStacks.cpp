/*
 * Adds, removes and lays out the item objects of both stacks. Each stack has a list of objects and
 * a counter; the counter is what is compared with the limit, and AddStack and AddPanStack can
 * raise it above the list's size. The resource stack has a second list holding each object's entry
 * at the same index, so the two must change together. Changes to the resource stack end in
 * ShowCount, which settles what is drawn and what the label says; pans have no label.
 */
#include "game/player/PlayerStacks.h"

#include "game/core/AmountText.h"
#include "game/player/PlayerPoses.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Text.h"

#include <algorithm>

using namespace Engine;

void PlayerCurrencyData::Bind(TypeBuilder<PlayerCurrencyData>& b) {
    b.Field("_type", &PlayerCurrencyData::_type).Field("_prefab", &PlayerCurrencyData::_prefab);
}

// With two entries of one type the first wins; null means the type cannot be shown.
const PlayerCurrencyData* PlayerStacks::EntryFor(CurrencyType type) const {
    for (const PlayerCurrencyData& e : _playerStackCurrencyData)
        if (e._type == type) return &e;
    return nullptr;
}

void PlayerStacks::Clear() {
    for (auto& item : _playerGoStackBuffer)
        host_.GetWorld().Destroy(item.Get());
    for (auto& pan : _playerPanStackBuffer)
        host_.GetWorld().Destroy(pan.Get());
    _playerStack.clear();
    _playerGoStackBuffer.clear();
    _playerPanStackBuffer.clear();
    _currencyStackBuffer = 0;
    _panStackBuffer = 0;
    currencyStackFull = false;
    panStackFull = false;
    poses_.SetPanAnim(false);
    // Runs after the lists and the full flag are cleared, so the label is hidden and goes back to
    // height 0.
    ShowCount();
}

void PlayerStacks::AddPlayerStack(CurrencyType _type, int _value) {
    const PlayerCurrencyData* entry = EntryFor(_type);
    SceneObject& owner = host_.Owner();
    if (!entry || !entry->_prefab) {
        Debug::LogWarning(owner.Path() + ": Player has no stacked item for " + ToString(_type) +
                          " in _playerStackCurrencyData; the stack does not show it");
        return;
    }
    World& world = host_.GetWorld();
    if (_type == CurrencyType::DIRT) {
        if (panStackFull) return;
        Debug::Log("NEw Go nb Dirt : " + std::to_string(_value));
        const int n = _value <= 0 ? 1 : _value;
        SceneObject* anchor = _panStackPos.Get() ? _panStackPos.Get() : &owner;
        for (int i = 0; i < n; ++i) {
            Debug::Log("newGoNb FOR");
            SceneObject* pan = world.Instantiate(*entry->_prefab, anchor);
            // A pan that was not built is neither listed nor counted, so the next one takes its
            // height and leaves no gap.
            if (!pan) continue;
            _playerPanStackBuffer.emplace_back(pan);
            // The pan is already in the list, so its index is size - 1: with a gap of 0.2 the
            // first sits at 0 and the third at 0.4.
            pan->GetTransform().SetLocalPosition(
                Vector3(0, _panGap * static_cast<float>(_playerPanStackBuffer.size() - 1), 0));
            pan->GetTransform().SetLocalRotation(IdentityRotation());
            if (++_panStackBuffer >= _panStackLimite) panStackFull = true;
        }
        return;
    }
    if (currencyStackFull) {
        ShowCount();
        return;
    }
    const int n = std::max(_value, 1);
    SceneObject* anchor = _currencyPos.Get() ? _currencyPos.Get() : &owner;
    for (int i = 0; i < n; ++i) {
        SceneObject* item = world.Instantiate(*entry->_prefab, anchor);
        if (!item) continue;
        // Entry and object go in at the same index, because RemoveCurrencyFromStack searches one
        // list and erases from both.
        _playerStack.push_back(*entry);
        _playerGoStackBuffer.emplace_back(item);
        item->GetTransform().SetLocalPosition(
            Vector3(0, _currencyGap * static_cast<float>(_playerStack.size() - 1), 0));
        item->GetTransform().SetLocalRotation(IdentityRotation());
        if (++_currencyStackBuffer >= _currencyStackLimite) currencyStackFull = true;
    }
    ShowCount();
}

void PlayerStacks::RemoveCurrencyFromStack(CurrencyType _type, int _value) {
    const int n = std::max(_value, 1);
    for (int i = 0; i < n; ++i) {
        const auto it = std::find_if(_playerStack.begin(), _playerStack.end(),
                                     [&](const PlayerCurrencyData& d) { return d._type == _type; });
        // The stack may show fewer of the type than are asked for; the remaining passes then
        // change nothing, and the counter stays right.
        if (it == _playerStack.end()) continue;
        const auto index = it - _playerStack.begin();
        // Destroyed before the erases below, after which this index belongs to the item above.
        host_.GetWorld().Destroy(_playerGoStackBuffer[static_cast<std::size_t>(index)].Get());
        _playerStack.erase(it);
        _playerGoStackBuffer.erase(_playerGoStackBuffer.begin() + index);
        --_currencyStackBuffer;
    }
    // From the count, not cleared outright: a removal that found nothing must not open the stack
    // past its limit.
    currencyStackFull = _currencyStackBuffer >= _currencyStackLimite;
    // A removal can come from the middle, so the items above must close the gap: from A, B, A,
    // taking one A drops B to 0 and the last A to one gap.
    Respace();
    ShowCount();
}

void PlayerStacks::Respace() {
    for (std::size_t i = 0; i < _playerGoStackBuffer.size(); ++i)
        if (SceneObject* o = _playerGoStackBuffer[i].Get())
            o->GetTransform().SetLocalPosition(Vector3(0, _currencyGap * static_cast<float>(i), 0));
}

void PlayerStacks::RemovePanFromStack() {
    if (_playerPanStackBuffer.empty()) return;
    SceneObject* top = _playerPanStackBuffer.back().Get();
    _playerPanStackBuffer.pop_back();
    --_panStackBuffer;
    // The pose follows the pans in the list, not _panStackBuffer, which may still count pans that
    // were never shown.
    if (_playerPanStackBuffer.empty()) poses_.SetPanAnim(false);
    host_.GetWorld().Destroy(top);
    // One pan fewer can still be full when AddPanStack has counted extra: with a limit of 5, a
    // count of 6 drops to 5.
    panStackFull = _panStackBuffer >= _panStackLimite;
    for (std::size_t i = 0; i < _playerPanStackBuffer.size(); ++i)
        if (SceneObject* o = _playerPanStackBuffer[i].Get())
            o->GetTransform().SetLocalPosition(Vector3(0, _panGap * static_cast<float>(i), 0));
}

void PlayerStacks::AddStack() {
    if (++_currencyStackBuffer >= _currencyStackLimite) currencyStackFull = true;
    ShowCount();
}

void PlayerStacks::ShowCount() {
    const std::size_t items = _playerGoStackBuffer.size();
    // A limit of 0 or less draws every item. With 7 items and a limit of 4, the lowest 4 are drawn
    // and the other 3 are hidden but stay in the list.
    const std::size_t shown =
        _shownItemLimit > 0 ? std::min(items, static_cast<std::size_t>(_shownItemLimit)) : items;
    for (std::size_t i = 0; i < items; ++i)
        if (SceneObject* o = _playerGoStackBuffer[i].Get()) o->SetActive(i < shown);
    SceneObject* display = _countDisplay.Get();
    if (!display) return;
    const bool over = shown < items;
    display->SetActive(currencyStackFull || over);
    if (Text* text = _countText.Get())
        text->SetText(currencyStackFull ? _fullText
                                        : _countPrefix + AmountText(static_cast<std::int64_t>(items)));
    Transform& t = display->GetTransform();
    const Vector3 at = t.LocalPosition();
    // Only the height changes, to the first free place above the drawn items: 4 drawn with a gap
    // of 0.3 gives 1.2.
    t.SetLocalPosition(Vector3(at.x, _currencyGap * static_cast<float>(shown), at.z));
}

void PlayerStacks::AddPanStack() {
    if (++_panStackBuffer >= _panStackLimite) panStackFull = true;
}
