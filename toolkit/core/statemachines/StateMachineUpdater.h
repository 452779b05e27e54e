#pragma once
// The tick relay for state machines that are not components: one exists for the whole run and raises
// its events every frame, every physics step and after every frame, each only when someone listens.
#include "toolkit/core/singletons/SingletonAutoInitialize.h"

#include "platform/base/Event.h"

namespace VorplexTools {

class StateMachineUpdater : public SingletonAutoInitialize<StateMachineUpdater> {
public:
    Engine::Event<> OnUpdate;
    Engine::Event<> OnPhysicsUpdate;
    Engine::Event<> OnPostUpdate;

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};

} // namespace VorplexTools
