/*
 * Passes the three engine ticks on to listeners: Update to OnUpdate, FixedUpdate to
 * OnPhysicsUpdate and LateUpdate to OnPostUpdate.
 */
#include "toolkit/core/statemachines/StateMachineUpdater.h"

namespace VorplexTools {

void StateMachineUpdater::Update() {
    if (!OnUpdate.Empty()) OnUpdate.Raise();
}

void StateMachineUpdater::FixedUpdate() {
    if (!OnPhysicsUpdate.Empty()) OnPhysicsUpdate.Raise();
}

void StateMachineUpdater::LateUpdate() {
    if (!OnPostUpdate.Empty()) OnPostUpdate.Raise();
}

} // namespace VorplexTools
