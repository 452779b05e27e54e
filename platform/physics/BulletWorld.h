#pragma once
// The Bullet side of the physics module: what colliders and bodies keep in the simulation, and the
// simulation itself. Included only by the module's own sources.
#include "platform/base/Math.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class Collider;
class RigidBody;
class SceneObject;

// The user pointer of every Bullet object we create: what it stands for.
struct PhysicsProxy {
    Collider* collider = nullptr; // a collider's own object (static, or riding a body)
    RigidBody* body = nullptr;    // the body it is, or the body a collider rides with
    bool trigger = false;
    bool solid = false; // a body with at least one solid collider
    int layer = 0;
    const std::vector<Collider*>* solids = nullptr; // a body's colliders by compound child index
};

struct ColliderState {
    bool registered = false; // enabled, in the world's care
    bool built = false;      // in the simulation (colliders added since the last step wait)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // when standalone: static or riding a body
    PhysicsProxy proxy;
    RigidBody* body = nullptr;                       // the body it is part of or rides with
    int childIndex = -1;                             // in the body's compound shape, when solid
    btTransform offset = btTransform::getIdentity(); // from the body, when attached
    int standaloneIndex = -1;                        // in PhysicsWorld::standalone_
};

// What the sync reads of each collider with an object of its own, every step, side by side for all
// of them (a location holds thousands).
struct StandaloneSlot {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    btCollisionObject* bullet = nullptr;
    Vector3 center{0, 0, 0};
    bool rider = false;     // follows its body after the step, not its transform
    bool invariant = false; // a turn does not change its volume
    // The placement last given to Bullet, to notice code moving a static collider.
    Vector3 placedPosition{0, 0, 0};
    Quaternion placedRotation{1, 0, 0, 0};
};

struct BodyState {
    bool registered = false; // enabled, in the world's care
    bool built = false;      // in the simulation
    int index = -1;          // in PhysicsWorld::bodies_
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder; // for a body without solid colliders
    std::unique_ptr<btDefaultMotionState> motion;  // what a kinematic body follows
    std::vector<Collider*> solids;                 // compound children, in child order
    std::vector<Collider*> riders;                 // triggers riding with the body
    PhysicsProxy proxy;
    // Asked for before the next step.
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    // Velocities set before the body joined the simulation (angular in radians).
    Vector3 velocity{0, 0, 0};
    Vector3 angularVelocity{0, 0, 0};
    // The placement last written to the transform, to notice code moving it.
    Vector3 writtenPosition{0, 0, 0};
    Quaternion writtenRotation{1, 0, 0, 0};
};

// Bullet's world, minus its walks over every collision object where only the bodies matter: static
// colliders (most of a location's objects) never need their bounds refreshed or a kinematic state
// saved; the sync refreshes one when code moves it.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (m_nonStaticRigidBodies[i]->isActive()) updateSingleAabb(m_nonStaticRigidBodies[i]);
    }

protected:
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    }
};

struct BulletWorld {
    BulletWorld() {
        // Static colliders keep still: re-balancing a slice of their tree every step buys nothing.
        broadphase.m_fupdates = 0;
    }
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::unique_ptr<btOverlapFilterCallback> filter;
};

// Our objects take a group bit above Bullet's own filter bits and collide with every group; which
// pairs exist is decided by PairFilter alone, so Bullet's defaults (static and kinematic objects
// never paired with each other) stay out of it.
inline constexpr int kPlacerGroup = 1 << 10;
inline constexpr int kPlacerMask = -1;

inline const PhysicsProxy* ProxyOf(const btCollisionObject* o) {
    return static_cast<const PhysicsProxy*>(o->getUserPointer());
}

// The collider a contact or a hit belongs to: the object's own, or a body's solid by compound child.
inline Collider* ColliderAt(const btCollisionObject* o, int childIndex) {
    const PhysicsProxy* p = ProxyOf(o);
    if (!p) return nullptr;
    if (p->collider) return p->collider;
    if (!p->solids || childIndex < 0 || childIndex >= static_cast<int>(p->solids->size())) return nullptr;
    return (*p->solids)[static_cast<std::size_t>(childIndex)];
}

// The pair filter and the simulation's near callback (the step's).
std::unique_ptr<btOverlapFilterCallback> MakePairFilter(const std::array<std::uint32_t, 32>& matrix);
void SimulationNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                            const btDispatcherInfo& info);

inline btVector3 ToBt(Vector3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(Quaternion q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

} // namespace Engine
