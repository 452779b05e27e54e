#pragma once
// A rigid body: makes its object (and the colliders on it and below it) move under physics. A dynamic
// body falls, is pushed and pushes; a kinematic one moves only where code puts it (MovePosition or
// its transform) and pushes dynamic bodies out of its way. Either may switch to the other at any time.
//
// The body's placement is written back to its object's transform after every physics step; moving
// the transform by hand teleports the body at the next step.
#include "platform/runtime/Component.h"
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"

#include <memory>
#include <optional>

namespace Engine {

class PhysicsWorld;
struct BodyState;

enum class ForceMode {
    Force = 0,          // newtons, over the step
    Acceleration = 1,   // over the step, mass ignored
    Impulse = 2,        // newton-seconds, at once
    VelocityChange = 3, // at once, mass ignored
};
void Bind(TypeBuilder<ForceMode>& b);

class RigidBody : public Component {
public:
    float mass = 1;
    // Linear and angular damping per second, 0..1.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    RigidBody();
    ~RigidBody() override;

    bool IsKinematic() const { return isKinematic_; }
    // A kinematic body stops at once; a dynamic one starts at rest.
    void SetKinematic(bool kinematic);

    Vector3 Velocity() const;
    // Wakes the body (a sleeping body would otherwise ignore it).
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 degreesPerSecond);

    // Where the body is now, as the physics world sees it.
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Puts the body there at the next physics step. A kinematic body travels there during the step
    // (so it sweeps through triggers and pushes what is in its way); a dynamic one is placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    static void Bind(TypeBuilder<RigidBody>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool isKinematic_ = false;
    std::unique_ptr<BodyState> state_;
};

} // namespace Engine
