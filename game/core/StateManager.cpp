/*
 * Tracks the current game state and the one before it, updating both before listeners are told.
 */
#include "game/core/StateManager.h"

#include "platform/reflection/Reflection.h"

#include <utility>

void StateManager::ChangeState(GameState gameState) {
    m_previousState = CurrentState;
    CurrentState = gameState;
    OnGameStateChanged.Raise(gameState);
}

void StateManager::RollbackState() {
    // Swapping makes a second rollback undo the first: B, A, then B.
    std::swap(CurrentState, m_previousState);
    OnGameStateChanged.Raise(CurrentState);
}

void StateManager::Bind(Engine::TypeBuilder<StateManager>& b) {
    b.Field("m_persistAcrossScene", &StateManager::m_persistAcrossScene);
}
