#pragma once
// Holds the current game state and tells its listeners of every change.
#include "game/core/CoreTypes.h"
#include "game/core/SingletonMB.h"

#include "platform/base/Event.h"
#include "platform/reflection/Binding.h"

class StateManager : public SingletonMB<StateManager> {
public:
    static void Bind(Engine::TypeBuilder<StateManager>& b);
    using OnGameStateEvent = Engine::Event<GameState>;

    OnGameStateEvent OnGameStateChanged;
    GameState CurrentState = GameState::MENU;
    GameState m_previousState = GameState::MENU;

    // Enters `gameState` (even the current one) and notifies every listener before returning.
    void ChangeState(GameState gameState);
    // Swaps the current and previous states and notifies with the new current one.
    void RollbackState();
};
