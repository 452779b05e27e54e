/*
 * Draws random numbers from min/max ranges and gives the shared enumerations their names, as text
 * through ToString and to the reflection layer through the Bind overloads. The two sets of names
 * are separate lists, so a new or renamed enumerator of CurrencyType or GameState has to be
 * entered in both. Nothing here keeps state.
 */
#include "game/core/CoreTypes.h"

#include "game/core/MinMax.h"

#include "platform/base/Random.h"
#include "platform/reflection/Reflection.h"

// Draws afresh on each call, so a caller that needs the same number twice must keep the result.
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
    // Reached only by a value that matches no enumerator, such as 7 cast to CurrencyType. The
    // switch has no default, which lets a compiler warn when a new enumerator lacks a case.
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

void Bind(Engine::TypeBuilder<CurrencyType>& b) {
    b.Value("NUGGET", CurrencyType::NUGGET)
        .Value("GOLD", CurrencyType::GOLD)
        .Value("MONEY", CurrencyType::MONEY)
        .Value("JEWELRY", CurrencyType::JEWELRY)
        .Value("DIRT", CurrencyType::DIRT);
}

void Bind(Engine::TypeBuilder<GameState>& b) {
    b.Value("MENU", GameState::MENU)
        .Value("GAME", GameState::GAME)
        .Value("SUCCESS", GameState::SUCCESS)
        .Value("FAIL", GameState::FAIL);
}

// Names are tied to enumerators, not to positions, so the jump from FAIL (3) to MESSAGE (100)
// needs no filler entries.
void Bind(Engine::TypeBuilder<UIView>& b) {
    b.Value("MAIN_MENU", UIView::MAIN_MENU)
        .Value("IN_GAME", UIView::IN_GAME)
        .Value("SUCCESS", UIView::SUCCESS)
        .Value("FAIL", UIView::FAIL)
        .Value("MESSAGE", UIView::MESSAGE)
        .Value("SETTINGS", UIView::SETTINGS);
}

void Bind(Engine::TypeBuilder<ParticleId>& b) {
    b.Value("BUILD", ParticleId::BUILD)
        .Value("DIRTEFFECT", ParticleId::DIRTEFFECT)
        .Value("NUGGETEFFECT", ParticleId::NUGGETEFFECT);
}

void Bind(Engine::TypeBuilder<ParticleGoId>& b) {
    b.Value("GOLDPICK", ParticleGoId::GOLDPICK);
}

void Bind(Engine::TypeBuilder<SoundId>& b) {
    b.Value("PICKUP", SoundId::PICKUP)
        .Value("PAY", SoundId::PAY)
        .Value("UNLOCK", SoundId::UNLOCK)
        .Value("TIER", SoundId::TIER)
        .Value("COLLECT", SoundId::COLLECT)
        .Value("WATER", SoundId::WATER)
        .Value("FIRE", SoundId::FIRE)
        .Value("WIN", SoundId::WIN)
        .Value("CLICK", SoundId::CLICK);
}
