#pragma once
// Removes its object when the game manager creates a new level.
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

class GameManager;

class DestroyGO : public Engine::Component {
public:
    Engine::Weak<GameManager> gameManager;

    static void Bind(Engine::TypeBuilder<DestroyGO>& b);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::ListenerId listener_ = 0;
};
