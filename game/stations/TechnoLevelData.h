#pragma once
// One tier of the technology table, and the price settings of the stage coach: what it is paid in,
// the piece that flies for each payment and the full price.
#include "game/core/CoreTypes.h"

#include "platform/reflection/Binding.h"

namespace Engine {
class ObjectTemplate;
class Sprite;
} // namespace Engine

struct TechnoLevelData {
    CurrencyType _currencyType = CurrencyType::MONEY;
    const Engine::ObjectTemplate* _template = nullptr; // display only
    int _unlockPrice = 10;
    Engine::Sprite* _currencySprite = nullptr;

    bool operator==(const TechnoLevelData&) const = default;
    static void Bind(Engine::TypeBuilder<TechnoLevelData>& b);
};
