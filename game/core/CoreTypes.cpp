#include "game/core/CoreTypes.h"

#include "game/core/MinMax.h"

#include "platform/base/Random.h"

float MinMaxFloat::value() const {
    return Engine::Random::Range(min, max);
}

std::int32_t MinMaxInt::value() const {
    return Engine::Random::Range(min, max);
}

const char* ToString(CurrencyType v) {
    switch (v) {
    case CurrencyType::NUGGET:
        return "NUGGET";
    case CurrencyType::GOLD:
        return "GOLD";
    case CurrencyType::MONEY:
        return "MONEY";
    case CurrencyType::JEWELRY:
        return "JEWELRY";
    case CurrencyType::DIRT:
        return "DIRT";
    }
    return "?";
}

const char* ToString(GameState v) {
    switch (v) {
    case GameState::MENU:
        return "MENU";
    case GameState::GAME:
        return "GAME";
    case GameState::SUCCESS:
        return "SUCCESS";
    case GameState::FAIL:
        return "FAIL";
    }
    return "?";
}
