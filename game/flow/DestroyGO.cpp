/*
 * Ties an object's lifetime to the current location by destroying its owner when GameManager
 * raises OnCreateLevel.
 */
#include "game/flow/DestroyGO.h"

#include "game/flow/GameManager.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

void DestroyGO::Bind(Engine::TypeBuilder<DestroyGO>&) {}

void DestroyGO::Start() {
    GameManager* manager = GameManager::Instance();
    gameManager.Reset(manager);
    if (manager) listener_ = manager->OnCreateLevel.Add([this] { GetWorld().Destroy(&Owner()); }, this);
}

void DestroyGO::OnDestroy() {
    // The weak pointer reads null if the manager went first, and then there is no event left to
    // unsubscribe from.
    if (GameManager* manager = gameManager.Get()) manager->OnCreateLevel.Remove(listener_);
}
