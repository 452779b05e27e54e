/*
 * Keeps velocities in state_ until the physics world has built the body; once state_->built is
 * true, they are read from and written to the Bullet body itself. Enabling only registers the
 * component, so code may well call in here before there is a Bullet body. Moves are just recorded
 * for a later step, while velocities and forces go straight to Bullet.
 */
#include "platform/physics/RigidBody.h"

#include "platform/reflection/Reflection.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

RigidBody::RigidBody() : state_(std::make_unique<BodyState>()) {}
// Defined here because the header only declares BodyState, and unique_ptr needs the complete type
// to delete it.
RigidBody::~RigidBody() = default;

void RigidBody::OnEnable() {
    PhysicsWorld::Of(GetWorld()).AddBody(*this);
}

void RigidBody::OnDisable() {
    if (auto* physics = GetWorld().GetSystem<PhysicsWorld>()) physics->RemoveBody(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // Cleared for both directions of the switch, so no earlier velocity survives in state_; asking
    // for the mode already set returns above and keeps it.
    state_->velocity = state_->angularVelocity = Vector3(0);
    if (!state_->built) return;
    if (auto* physics = GetWorld().GetSystem<PhysicsWorld>()) physics->SwitchKinematic(*this);
}

Vector3 RigidBody::Velocity() const {
    return state_->built ? FromBt(state_->body->getLinearVelocity()) : state_->velocity;
}

void RigidBody::SetVelocity(Vector3 velocity) {
    if (isKinematic_) return; // a kinematic body's velocity is that of its moves
    state_->velocity = velocity;
    if (!state_->built) return;
    state_->body->setLinearVelocity(ToBt(velocity));
    // Bullet does not wake a sleeping body when its velocity is set. A zero velocity leaves a
    // sleeping body asleep.
    if (velocity != Vector3(0)) state_->body->activate(true);
}

Vector3 RigidBody::AngularVelocity() const {
    return glm::degrees(state_->built ? FromBt(state_->body->getAngularVelocity()) : state_->angularVelocity);
}

void RigidBody::SetAngularVelocity(Vector3 degreesPerSecond) {
    if (isKinematic_) return;
    // Held in radians per second, as Bullet does: 180 degrees is stored as about 3.14, and
    // AngularVelocity converts back.
    state_->angularVelocity = glm::radians(degreesPerSecond);
    if (!state_->built) return;
    state_->body->setAngularVelocity(ToBt(state_->angularVelocity));
    if (degreesPerSecond != Vector3(0)) state_->body->activate(true);
}

Vector3 RigidBody::Position() const {
    if (!state_->built) return GetTransform().Position();
    return FromBt(state_->body->getWorldTransform().getOrigin());
}

Quaternion RigidBody::Rotation() const {
    if (!state_->built) return GetTransform().Rotation();
    return glm::normalize(FromBt(state_->body->getWorldTransform().getRotation()));
}

void RigidBody::MovePosition(Vector3 position) {
    state_->movePosition = position;
}

void RigidBody::MoveRotation(Quaternion rotation) {
    state_->moveRotation = glm::normalize(rotation);
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    // Unlike a velocity, a force given before the body is built is dropped, not kept for later.
    if (isKinematic_ || !state_->built) return;
    btRigidBody& body = *state_->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the body's mass, so multiplying first cancels it: with mass 2,
        // an acceleration of 3 becomes a force of 6, and 6 / 2 is 3 again.
        body.applyCentralForce(f * mass);
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body.setLinearVelocity(body.getLinearVelocity() + f);
        break;
    }
    body.activate(true);
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_ || !state_->built) return;
    btRigidBody& body = *state_->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Inverting the inverse gives the world-space inertia tensor, which cancels Bullet's own
        // division: with inertia 4 about a principal axis, 0.5 becomes a torque of 2, which yields
        // 0.5 radians per second squared.
        body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + t);
        break;
    }
    body.activate(true);
}

bool RigidBody::IsSleeping() const {
    return state_->built && !isKinematic_ && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
    if (state_->built) state_->body->activate(true);
}

void RigidBody::Sleep() {
    if (!state_->built || isKinematic_) return;
    // Cleared as well, so that the body does not resume its old motion when something wakes it.
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    state_->body->setActivationState(ISLAND_SLEEPING);
}

void Bind(TypeBuilder<ForceMode>& b) {
    b.Value("Force", ForceMode::Force)
        .Value("Acceleration", ForceMode::Acceleration)
        .Value("Impulse", ForceMode::Impulse)
        .Value("VelocityChange", ForceMode::VelocityChange);
}

void RigidBody::Bind(TypeBuilder<RigidBody>& b) {
    b.Field("mass", &RigidBody::mass)
        .Field("drag", &RigidBody::drag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic_)
        .Field("freezeRotationX", &RigidBody::freezeRotationX)
        .Field("freezeRotationY", &RigidBody::freezeRotationY)
        .Field("freezeRotationZ", &RigidBody::freezeRotationZ);
}

} // namespace Engine
