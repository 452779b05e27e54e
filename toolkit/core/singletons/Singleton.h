#pragma once
// Scene singletons of the toolkit: at most one registered instance of T at a time, under the policy
// that T's SingletonAttribute (a registry attribute) declares: whether the instance survives scene
// loads, what happens to a second instance, whether one is created on demand, and whether destroying
// means the component or its whole scene object.
#include "platform/reflection/Reflection.h"
#include "platform/reflection/TypeName.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

namespace VorplexTools {

enum class DontDestroyOnLoadMode { Enable = 0, Disable = 1 };
void Bind(Engine::TypeBuilder<DontDestroyOnLoadMode>& b);
enum class MultipleInstanceMode { Replace = 0, Ignore = 1 };
void Bind(Engine::TypeBuilder<MultipleInstanceMode>& b);
enum class AutoCreateMode { Enable = 0, Disable = 1 };
void Bind(Engine::TypeBuilder<AutoCreateMode>& b);
enum class DestroyMode { Component = 0, SceneObject = 1 };
void Bind(Engine::TypeBuilder<DestroyMode>& b);

struct SingletonAttribute {
    DontDestroyOnLoadMode DontDestroyOnLoad = DontDestroyOnLoadMode::Enable;
    MultipleInstanceMode MultipleInstance = MultipleInstanceMode::Ignore;
    AutoCreateMode AutoCreate = AutoCreateMode::Enable;
    DestroyMode Destroy = DestroyMode::Component;

    SingletonAttribute() = default;
    SingletonAttribute(DontDestroyOnLoadMode dontDestroyOnLoad, MultipleInstanceMode multipleInstance,
                       AutoCreateMode autoCreate, DestroyMode destroy)
        : DontDestroyOnLoad(dontDestroyOnLoad), MultipleInstance(multipleInstance), AutoCreate(autoCreate),
          Destroy(destroy) {}
};

// T's declared policy, or the defaults.
template <typename T> SingletonAttribute SingletonPolicy() {
    if (const Engine::TypeInfo* info = Engine::Registry::Get().Find(typeid(T)))
        if (const auto* a = info->GetAttribute<SingletonAttribute>()) return *a;
    return SingletonAttribute{};
}

template <typename T> class Singleton : public Engine::Component {
public:
    static constexpr int kExecutionOrder = Engine::ExecutionOrder::Singleton;

    // The registered instance; looks one up (and, if the policy allows, creates one) when none is.
    static T* Instance() {
        Engine::World* world = Engine::World::Current();
        if (!world) return nullptr;
        if (!Slot(*world).Get()) Register(*world, nullptr, nullptr, false);
        return Slot(*world).Get();
    }
    // Registers `candidate` through the lookup, creating the component on `host` when nothing is found.
    static T* Instantiate(T* candidate, Engine::SceneObject* host) {
        Engine::World* world = Engine::World::Current();
        if (!world) return nullptr;
        Register(*world, candidate, host, true);
        return Slot(*world).Get();
    }
    // Destroys the registered instance (its whole object when `wholeObject`); the destruction hook
    // clears the registration.
    static void Uninstantiate(bool wholeObject) {
        if (Engine::World* world = Engine::World::Current()) Uninstantiate(*world, wholeObject);
    }
    static bool IsQuitting() {
        Engine::World* w = Engine::World::Current();
        return !w || w->IsQuitting();
    }

protected:
    virtual void OnInstantiate() {}
    virtual void OnUninstantiate() {}

    // Registration under the type's SingletonAttribute, run by the runtime before Awake: a second
    // instance the policy refuses is destroyed and never gets its Awake. It registers in the
    // component's own world, which need not be the current one (a scene built between frames).
    bool BeforeAwake() final {
        if (!Slot(GetWorld()).Is(static_cast<T*>(this)) || IsDestroyed())
            Register(GetWorld(), static_cast<T*>(this), nullptr, false);
        return !IsDestroyed();
    }
    // After the subclass's OnDestroy: the registration goes.
    void AfterDestroy() final {
        Engine::Weak<T>& instance = Slot(GetWorld());
        if (!instance.Is(static_cast<T*>(this))) return;
        OnUninstantiate();
        instance.Reset();
    }

private:
    static void Uninstantiate(Engine::World& world, bool wholeObject) {
        T* instance = Slot(world).Get();
        if (!instance) return;
        if (wholeObject)
            instance->GetWorld().Destroy(&instance->Owner());
        else
            instance->GetWorld().Destroy(instance);
    }
    static void Register(Engine::World& world, T* candidate, Engine::SceneObject* host, bool forced) {
        if (world.IsQuitting()) return;
        Engine::Weak<T>& instance = Slot(world);
        const SingletonAttribute policy = SingletonPolicy<T>();
        if (T* current = instance.Get()) {
            if (policy.MultipleInstance == MultipleInstanceMode::Ignore) {
                if (!candidate || candidate == current) return;
                if (policy.Destroy == DestroyMode::SceneObject)
                    world.Destroy(&candidate->Owner());
                else
                    world.Destroy(candidate);
                return;
            }
            Uninstantiate(world, policy.Destroy == DestroyMode::SceneObject);
        }
        instance.Reset(world.FindFirst<T>());
        if (!instance.Get() && (forced || policy.AutoCreate == AutoCreateMode::Enable)) {
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                if (!host) host = world.CreateObject(Engine::FullTypeName(typeid(T)));
                T* created = host->AddComponent<T>();
                if (!created->IsDestroyed()) Slot(world).Reset(created);
            }
        }
        if (policy.DontDestroyOnLoad == DontDestroyOnLoadMode::Enable)
            if (T* registered = Slot(world).Get()) world.KeepAcrossLoads(&registered->Owner());
    }

    // The registered instance lives in the world, so each world has its own.
    struct InstanceSlot {
        Engine::Weak<T> instance;
    };
    static Engine::Weak<T>& Slot(Engine::World& world) { return world.Shared().Get<InstanceSlot>().instance; }
};

} // namespace VorplexTools
