#pragma once
// The game's shared vocabulary: resource kinds, game states, screens and effect ids.
#include "platform/reflection/Binding.h"

#include <cstdint>

enum class CurrencyType : std::int32_t { NUGGET = 0, GOLD = 1, MONEY = 2, JEWELRY = 3, DIRT = 4 };
void Bind(Engine::TypeBuilder<CurrencyType>& b);

enum class GameState : std::int32_t { MENU = 0, GAME = 1, SUCCESS = 2, FAIL = 3 };
void Bind(Engine::TypeBuilder<GameState>& b);

enum class UIView : std::int32_t {
    MAIN_MENU = 0,
    IN_GAME = 1,
    SUCCESS = 2,
    FAIL = 3,
    MESSAGE = 100,
    SETTINGS = 200
};
void Bind(Engine::TypeBuilder<UIView>& b);

enum class ParticleId : std::int32_t { BUILD = 0, DIRTEFFECT = 1, NUGGETEFFECT = 2 };
void Bind(Engine::TypeBuilder<ParticleId>& b);

enum class ParticleGoId : std::int32_t { GOLDPICK = 0 };
void Bind(Engine::TypeBuilder<ParticleGoId>& b);

// The game's effects; a scene may still list other sounds by number.
enum class SoundId : std::int32_t {
    PICKUP = 0,
    PAY = 1,
    UNLOCK = 2,
    TIER = 3,
    COLLECT = 4,
    WATER = 5,
    FIRE = 6,
    WIN = 7,
    CLICK = 8
};
void Bind(Engine::TypeBuilder<SoundId>& b);

// The game's names for its enumeration members ("NUGGET"), or the number for unnamed values.
const char* ToString(CurrencyType v);
const char* ToString(GameState v);
