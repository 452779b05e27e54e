#pragma once
// A haptic pulse asked for through the game manager, as the stations do; straight from the world's
// haptics where a scene has no game manager (a station's own test bench).
#include "game/flow/GameManager.h"

#include "platform/haptics/HapticsService.h"
#include "platform/runtime/World.h"

inline void GameHaptic(Engine::World& world, Engine::HapticType type) {
    if (GameManager* game = GameManager::Instance())
        game->SetHaptic(type);
    else
        Engine::HapticsService::Of(world).Play(type);
}
