#pragma once
// What a component implements to hear about trigger contacts of its object's colliders. After each
// physics step the physics world calls, on every active and enabled component of both objects of a
// pair (and of the objects carrying their rigid bodies) that derives from this:
//   OnTriggerEnter  on the step where the two volumes start to overlap
//   OnTriggerStay   on every later step while they overlap
//   OnTriggerExit   on the step where they stop, or when one collider is disabled or deactivated
// A pair needs at least one trigger collider and at least one rigid body (kinematic or dynamic);
// two colliders without bodies never pair.
namespace Engine {

class Collider;

class TriggerReceiver {
public:
    virtual ~TriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

} // namespace Engine
