/*
 * Starts one routine per object, which looks at the stored completion flag a single time.
 */
#include "game/liveops/ArrowTuto.h"

#include "game/liveops/TutoManager.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

void ArrowTuto::Bind(Engine::TypeBuilder<ArrowTuto>&) {}

void ArrowTuto::Start() {
    StartRoutine(RemoveWhenCompleted(), "RemoveWhenCompleted");
}

Engine::Routine ArrowTuto::RemoveWhenCompleted() {
    co_await Engine::WaitForSeconds(kDelay);
    // Completing the tutorial after this moment, or having no TutoManager, leaves the object in
    // place.
    if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->GetTutoValue())
        GetWorld().Destroy(&Owner());
}
