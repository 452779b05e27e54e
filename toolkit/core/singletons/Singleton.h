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
        if (!s_instance.Get()) Register(nullptr, nullptr, false);
        return s_instance.Get();
    }
    // Registers `candidate` through the lookup, creating the component on `host` when nothing is found.
    static T* Instantiate(T* candidate, Engine::SceneObject* host) {
        Register(candidate, host, true);
        return s_instance.Get();
    }
    // Destroys the registered instance (its whole object when `wholeObject`); the destruction hook
    // clears the registration.
    static void Uninstantiate(bool wholeObject) {
        T* instance = s_instance.Get();
        if (!instance) return;
        if (wholeObject)
            instance->GetWorld().Destroy(&instance->Owner());
        else
            instance->GetWorld().Destroy(instance);
    }
    static bool IsQuitting() {
        Engine::World* w = Engine::World::Current();
        return !w || w->IsQuitting();
    }

protected:
    virtual void OnInstantiate() {}
    virtual void OnUninstantiate() {}

    // Registration under the type's SingletonAttribute, run by the runtime before Awake: a second
    // instance the policy refuses is destroyed and never gets its Awake.
    bool BeforeAwake() final {
        if (!s_instance.Is(static_cast<T*>(this)) || IsDestroyed())
            Register(static_cast<T*>(this), nullptr, false);
        return !IsDestroyed();
    }
    // After the subclass's OnDestroy: the registration goes.
    void AfterDestroy() final {
        if (!s_instance.Is(static_cast<T*>(this))) return;
        OnUninstantiate();
        s_instance.Reset();
    }

private:
    static void Register(T* candidate, Engine::SceneObject* host, bool forced) {
        if (IsQuitting()) return;
        Engine::World& world = *Engine::World::Current();
        const SingletonAttribute policy = SingletonPolicy<T>();
        if (T* current = s_instance.Get()) {
            if (policy.MultipleInstance == MultipleInstanceMode::Ignore) {
                if (!candidate || candidate == current) return;
                if (policy.Destroy == DestroyMode::SceneObject)
                    world.Destroy(&candidate->Owner());
                else
                    world.Destroy(candidate);
                return;
            }
            Uninstantiate(policy.Destroy == DestroyMode::SceneObject);
        }
        s_instance.Reset(world.FindFirst<T>());
        if (!s_instance.Get() && (forced || policy.AutoCreate == AutoCreateMode::Enable)) {
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                if (!host) host = world.CreateObject(Engine::FullTypeName(typeid(T)));
                T* created = host->AddComponent<T>();
                if (!created->IsDestroyed()) s_instance.Reset(created);
            }
        }
        if (policy.DontDestroyOnLoad == DontDestroyOnLoadMode::Enable)
            if (T* instance = s_instance.Get()) world.KeepAcrossLoads(&instance->Owner());
    }

    inline static Engine::Weak<T> s_instance;
};

} // namespace VorplexTools
