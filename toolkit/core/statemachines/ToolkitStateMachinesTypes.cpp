/*
 * Runs the singleton registration first, then adds StateMachineUpdater, which names
 * SingletonAutoInitializeBase as its base, to the same registry.
 */
#include "toolkit/core/statemachines/ToolkitStateMachinesTypes.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"
#include "toolkit/core/statemachines/StateMachineUpdater.h"

namespace VorplexTools {

void RegisterToolkitStateMachinesTypes(Engine::Registry& r) {
    RegisterToolkitSingletonsTypes(r);
    r.Component<StateMachineUpdater>("StateMachineUpdater", "VorplexTools.StateMachineUpdater")
        .Base<SingletonAutoInitializeBase>();
}

} // namespace VorplexTools
