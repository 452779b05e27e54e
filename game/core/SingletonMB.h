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
        if (T* i = _instance.Get()) return i;
        Engine::World* world = Engine::World::Current();
        _instance.Reset(world ? world->FindFirst<T>() : nullptr);
        return _instance.Get();
    }

protected:
    // Registration, run by the runtime before Awake: a second instance destroys its object and
    // never gets its Awake.
    bool BeforeAwake() final {
        T* registered = _instance.Get();
        if (registered && registered != static_cast<T*>(this)) {
            GetWorld().Destroy(&Owner());
            return false;
        }
        _instance.Reset(static_cast<T*>(this));
        if (m_persistAcrossScene) {
            Owner().SetParent(nullptr);
            GetWorld().KeepAcrossLoads(&Owner());
        }
        return true;
    }

    inline static Engine::Weak<T> _instance;
};
