#pragma once
// A platform service owned by the world that takes part in its frame.

namespace Engine {

// A platform service that takes part in the frame. Each phase has an empty default.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void EarlyUpdate() {}             // after input is read, before Start/Update
    virtual void AfterRoutines() {}           // tweens
    virtual void PhysicsStep(float /*dt*/) {} // after FixedUpdate, once per physics step
    virtual void AfterPhysicsStep() {}        // trigger callbacks
    virtual void AfterLateUpdate() {}         // after LateUpdate
    virtual void EndFrame() {}                // after deferred destroys
    virtual void Render() {}
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnQuit() {}
};

} // namespace Engine
