#include "game/core/StateManager.h"

#include <utility>

void StateManager::ChangeState(GameState gameState) {
    m_previousState = CurrentState;
    CurrentState = gameState;
    OnGameStateChanged.Raise(gameState);
}

void StateManager::RollbackState() {
    std::swap(CurrentState, m_previousState);
    OnGameStateChanged.Raise(CurrentState);
}
