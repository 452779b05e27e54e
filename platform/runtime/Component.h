#pragma once
// Components: behaviour attached to a scene object. The runtime calls the hooks below; nobody calls
// them by hand and no override needs to call the base (except where a base class documents it).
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
//   OnPointerDown/Up/Click/BeginDrag/Drag/EndDrag  when the pointer raycaster routes a touch here.
//   OnDisable      when the component or its object stops being active, and before OnDestroy.
//   OnDestroy      once, when the destruction queued by Destroy is carried out at the end of the frame
//                  (only for components whose Awake ran).
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/time/Routine.h"

#include <typeindex>

namespace Engine {

class SceneObject;
class Transform;
class World;

// Standard execution-order marks.
namespace ExecutionOrder {
inline constexpr int AutoInitializeSingleton = -1100;
inline constexpr int Singleton = -1000;
inline constexpr int Default = 0;
} // namespace ExecutionOrder

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};      // screen pixels, origin bottom left
    Vector2 pressPosition{}; // where the touch began
    Vector2 delta{};         // movement since the previous event
    int clickCount = 0;
};

class Component : public Object {
public:
    // Components of a type that declares `static constexpr int kExecutionOrder` take that order.
    static constexpr int kExecutionOrder = ExecutionOrder::Default;

    Component();
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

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
    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
    virtual void OnDrag(const PointerEventData& /*e*/) {}
    virtual void OnEndDrag(const PointerEventData& /*e*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Sent when the application is about to quit (before any OnDestroy).
    virtual void OnApplicationQuit() {}
    // Sent when the window gains or loses focus.
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* owner_ = nullptr;
    std::type_index exactType_{typeid(void)};
    int executionOrder_ = 0;
    std::uint64_t serial_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable delivered and not yet matched by OnDisable
    bool destroyQueued_ = false;
};

// Destroys a component or a scene object at the end of the frame. It counts as destroyed at once.
void Destroy(Object* object);

} // namespace Engine
