#pragma once
// Components that exist exactly once for the whole run without being placed in a scene: before the
// first scene loads, one persistent object is made for every concrete registered subclass.
#include "platform/base/Object.h"
#include "platform/base/SharedState.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/World.h"

namespace Engine {
class World;
}

namespace VorplexTools {

// The marker the start-up scan looks for.
class SingletonAutoInitializeBase : public Engine::Component {
public:
    static constexpr int kExecutionOrder = Engine::ExecutionOrder::AutoInitializeSingleton;

    // For every concrete registered subclass: an object named with the type's full name, holding one
    // component of the type, kept across scene loads.
    static void OnBeforeSceneLoad(Engine::World& world);
};

template <typename T> class SingletonAutoInitialize : public SingletonAutoInitializeBase {
public:
    // The stored instance; never creates one.
    static T* Instance() { return Slot().Get(); }

protected:
    // Registration, run by the runtime before Awake. The last one created wins.
    bool BeforeAwake() final {
        GetWorld().Shared().template Get<InstanceSlot>().instance.Reset(static_cast<T*>(this));
        return true;
    }

private:
    // In the current world's shared state, so each world has its own.
    struct InstanceSlot {
        Engine::Weak<T> instance;
    };
    static Engine::Weak<T>& Slot() { return Engine::SharedState::Current().Get<InstanceSlot>().instance; }
};

} // namespace VorplexTools
