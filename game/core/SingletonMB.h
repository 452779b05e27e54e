#pragma once
// The game's scene-singleton base: the first instance wins, and lookup never creates one.
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

template <typename T> class SingletonMB : public Engine::Component {
public:
    // When set, the object leaves its parent and survives the loading of other scenes.
    bool m_persistAcrossScene = false;

    // The registered instance, or the first active one in the loaded scenes (registered then).
    static T* Instance() {
        Engine::World* world = Engine::World::Current();
        if (!world) return nullptr;
        Engine::Weak<T>& instance = Slot(*world);
        if (T* i = instance.Get()) return i;
        instance.Reset(world->FindFirst<T>());
        return instance.Get();
    }

protected:
    // Registration, run by the runtime before Awake: a second instance destroys its object and
    // never gets its Awake.
    bool BeforeAwake() final {
        Engine::Weak<T>& instance = Slot(GetWorld());
        T* registered = instance.Get();
        if (registered && registered != static_cast<T*>(this)) {
            GetWorld().Destroy(&Owner());
            return false;
        }
        instance.Reset(static_cast<T*>(this));
        if (m_persistAcrossScene) {
            Owner().SetParent(nullptr);
            GetWorld().KeepAcrossLoads(&Owner());
        }
        return true;
    }

private:
    // The registered instance lives in the world, so each world has its own.
    struct InstanceSlot {
        Engine::Weak<T> instance;
    };
    static Engine::Weak<T>& Slot(Engine::World& world) { return world.Shared().Get<InstanceSlot>().instance; }
};
