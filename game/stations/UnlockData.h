#pragma once
// The price settings of an unlock spot: the level it waits for, what it is paid in and how much.
#include "game/core/CoreTypes.h"

#include "platform/reflection/Binding.h"

namespace Engine {
class ObjectTemplate;
class Sprite;
} // namespace Engine

struct UnlockData {
    // Player level from which the spot accepts payment.
    int _levelRequired = 0;
    CurrencyType _currencyType = CurrencyType::MONEY;
    // The piece that flies from the player to the spot at each payment (display only).
    const Engine::ObjectTemplate* _template = nullptr;
    int _unlockPrice = 10;
    Engine::Sprite* _currencySprite = nullptr;

    bool operator==(const UnlockData&) const = default;
    static void Bind(Engine::TypeBuilder<UnlockData>& b);
};
