#pragma once
// Components: behaviour attached to a scene object. The runtime calls the hooks below; nobody calls
// them by hand and no override calls its base: what a base class must do around a hook (a
// singleton's registration, a control's pressed state) it does in the duties below, which the
// runtime runs itself.
//
// The hooks, in the order the runtime calls them in a component's life:
//
//   Awake          once, when the component first exists on an active-in-hierarchy object. Within
//                  one scene load or template spawn, ordered by execution order, then creation order.
//   OnEnable       right after Awake, and whenever the component or its object becomes active again.
//   Start          once, before the component's first Update (at the start of that frame).
//   Update         every frame while enabled and active, by execution order, then creation order.
//   FixedUpdate    every physics step (fixed 0.02 s), same order as Update.
//   LateUpdate     every frame after the physics steps (camera shake, safe areas).
//   OnDisable      when the component or its object stops being active, and before OnDestroy.
//   OnDestroy      once, when the destruction queued by Destroy is carried out at the end of the frame
//                  (only for components whose Awake ran).
//
// Update, FixedUpdate and LateUpdate cost nothing for a type that does not override them: the
// runtime lists, per hook, only the components whose type does (HooksOf, decided once per type).
// Pointer hooks belong to the UI layer's PointerReceiver.
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/time/Routine.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <typeindex>

namespace Engine {

class SceneObject;
class Transform;
class World;
class ComponentList;

// Standard execution-order marks.
namespace ExecutionOrder {
inline constexpr int AutoInitializeSingleton = -1100;
inline constexpr int Singleton = -1000;
inline constexpr int Default = 0;
} // namespace ExecutionOrder

// The every-frame hooks a type may leave alone, as bits of a mask.
namespace Hooks {
inline constexpr std::uint32_t Update = 1u << 0;
inline constexpr std::uint32_t FixedUpdate = 1u << 1;
inline constexpr std::uint32_t LateUpdate = 1u << 2;
inline constexpr std::uint32_t All = Update | FixedUpdate | LateUpdate;
} // namespace Hooks

class Component : public Object {
public:
    // Components of a type that declares `static constexpr int kExecutionOrder` take that order.
    static constexpr int kExecutionOrder = ExecutionOrder::Default;

    Component();
    ~Component() override;

    // Components of one size, so of one type, are allocated together (ComponentPool). The size a
    // component is freed with is its own type's, which the virtual destructor passes.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
    // Over-aligned types keep the ordinary heap.
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    // The global sized forms are declared only under -fsized-deallocation (not clang's default).
    static void operator delete(void* p, std::size_t, std::align_val_t align) { ::operator delete(p, align); }

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    World& GetWorld() const { return *world_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its scene object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    int GetExecutionOrder() const { return executionOrder_; }
    std::type_index ExactType() const { return exactType_; }
    std::uint64_t CreationSerial() const { return serial_; }
    bool Awoken() const { return awoken_; }
    bool Started() const { return started_; }

    // Timed routines owned by this component. The first step runs inside StartRoutine. All of them
    // stop when the component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine, std::string debugName = {});
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle hooks (see the table at the top of this file).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Sent when the application is about to quit (before any OnDestroy).
    virtual void OnApplicationQuit() {}
    // Sent when the window gains or loses focus.
    virtual void OnApplicationFocus(bool /*focused*/) {}

protected:
    // Duties of a framework base class (singletons, controls, cameras), run by the runtime around
    // the hooks of the same name so that a subclass's override never has to call its base. Bases
    // mark their versions final; game and toolkit components leave these alone.
    virtual bool BeforeAwake() { return true; } // false: turned away (destroyed); Awake does not run
    virtual void BeforeEnable() {}
    virtual void BeforeDisable() {}
    virtual void AfterDestroy() {}

private:
    friend class SceneObject;
    friend class World;
    friend class ComponentList;

    // Whether the every-frame hooks run: started, and enabled on an active object. OnEnable and
    // OnDisable keep enabledCalled_ equal to "enabled and active" (deactivating an object disables
    // its subtree's components before the call returns), so this needs nothing but the component.
    bool RunsEveryFrame() const { return started_ && enabledCalled_ && !IsDestroyed(); }

    // Indices into the world's lists (see ComponentList).
    enum Slot { AllSlot, UpdateSlot, FixedUpdateSlot, LateUpdateSlot, TypeSlot, StartSlot, SlotCount };

    // What the frame reads of every component, together.
    SceneObject* owner_ = nullptr;
    World* world_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable delivered and not yet matched by OnDisable
    std::type_index exactType_{typeid(void)};
    int executionOrder_ = 0;
    std::uint32_t hooks_ = Hooks::All;
    std::uint64_t serial_ = 0;
    std::uint32_t slots_[SlotCount] = {};
    bool registered_ = false;
    bool awakeQueued_ = false; // waiting for the creation batch to close
    bool startQueued_ = false;
    bool destroyHooksRun_ = false;
};

namespace detail {
// A type keeps a hook when taking the hook's address from it still names Component's own; a hook
// that cannot be named from outside (redeclared private) counts as overridden.
using PlainHook = void (Component::*)();
template <typename T>
concept KeepsUpdate = requires {
    requires std::is_same_v<decltype(&T::Update), PlainHook>;
};
template <typename T>
concept KeepsFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::FixedUpdate), PlainHook>;
};
template <typename T>
concept KeepsLateUpdate = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), PlainHook>;
};
} // namespace detail

// Which every-frame hooks T overrides.
template <typename T> constexpr std::uint32_t HooksOf() {
    return (detail::KeepsUpdate<T> ? 0u : Hooks::Update) |
           (detail::KeepsFixedUpdate<T> ? 0u : Hooks::FixedUpdate) |
           (detail::KeepsLateUpdate<T> ? 0u : Hooks::LateUpdate);
}

// Destroys a component or a scene object at the end of the frame. It counts as destroyed at once.
void Destroy(Object* object);

} // namespace Engine
