/*
 * Keeps Bullet's world in line with the enabled colliders and rigid bodies. Added ones wait in
 * queues until Flush, which builds bodies first and then colliders. A solid collider under a body
 * becomes a child of that body's compound shape; a trigger, or a collider with no body, gets a
 * Bullet object of its own in standalone_. Bullet holds plain pointers to objects and shapes owned
 * by the ColliderState and BodyState, so whatever goes away leaves Bullet before it is freed.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflection/Reflection.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>

namespace Engine {

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld(World& world) : world_(world), bullet_(std::make_unique<BulletWorld>()) {
    collidesWith_.fill(kAllLayers);
    // The filter keeps a reference to collidesWith_, so later changes to the matrix reach it
    // without a new filter.
    bullet_->filter = MakePairFilter(collidesWith_);
    bullet_->world.getPairCache()->setOverlapFilterCallback(bullet_->filter.get());
    // Bullet then refreshes only the bounds of active objects in a step; SyncIn and DetectTriggers
    // update the others that have moved.
    bullet_->world.setForceUpdateAllAabbs(false);
    bullet_->dispatcher.setNearCallback(&SimulationNearCallback);
    SetGravity(gravity_);
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still registered leaves Bullet before Bullet goes.
    for (RigidBody* b : bodies_)
        RemoveBodyFromBullet(*b);
    for (const StandaloneSlot& slot : standalone_)
        bullet_->world.removeCollisionObject(slot.bullet);
}

std::size_t PhysicsWorld::StaticColliderCount() const {
    return standalone_.size();
}

// Creates the system on first use; code that must not create it asks GetSystem instead.
PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (auto* p = world.GetSystem<PhysicsWorld>()) return *p;
    return world.AddSystem<PhysicsWorld>(world);
}

void PhysicsWorld::Apply(const PhysicsSettings& settings) {
    SetGravity(settings.gravity);
    // Names go in before the pairs, which are looked up by name below.
    for (const LayerName& l : settings.layers)
        Layers::SetLayerName(l.layer, l.name);
    // Starts from "everything collides", so applying settings replaces earlier exceptions instead
    // of adding to them.
    collidesWith_.fill(kAllLayers);
    for (const LayerPair& p : settings.ignoredCollisions)
        IgnoreLayerCollision(Layers::NameToLayer(p.a), Layers::NameToLayer(p.b));
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    bullet_->world.setGravity(ToBt(gravity));
    // Every Bullet body stores its own gravity, and Bullet's setGravity passes over sleeping ones,
    // so those that use gravity are set here one by one.
    for (RigidBody* b : bodies_)
        if (b->useGravity && !b->IsKinematic()) b->state_->body->setGravity(ToBt(gravity));
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collidesWith_[static_cast<std::size_t>(a)] >> b & 1u) != 0;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Both rows change, because the filter reads the row of whichever object comes first: ignoring
    // 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    auto set = [&](int x, int y) {
        auto& row = collidesWith_[static_cast<std::size_t>(x)];
        row = ignore ? (row & ~(1u << y)) : (row | (1u << y));
    };
    set(a, b);
    set(b, a);
}

bool InstallPhysics(World& world, std::string* error) {
    // The settings asset is read through the registry.
    RegisterPlatformPhysicsTypes(Registry::Get());
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    std::string problem;
    auto* settings = world.Resources().Load<PhysicsSettings>(PhysicsSettings::kResourceName, &problem);
    if (!problem.empty()) {
        if (error) *error = problem;
        return false;
    }
    // No asset and no problem is a success: the default gravity and matrix stay.
    if (settings) physics.Apply(*settings);
    return true;
}

// ---------------------------------------------------------------- membership

RigidBody* PhysicsWorld::BodyFor(const Collider& c) const {
    // Walks from the collider's own object upwards, so the nearest body wins. A body still waiting
    // in the queue does not count; BuildBody collects its colliders later.
    for (const SceneObject* o = &c.Owner(); o; o = o->Parent())
        for (const auto& comp : o->Components())
            if (auto* b = dynamic_cast<RigidBody*>(comp.get()); b && !b->IsDestroyed() && b->state_->built)
                return b;
    return nullptr;
}

namespace {
// A collider's world placement: its object's, moved by `center`.
void WorldPlacement(const Collider& c, Vector3& position, Quaternion& rotation) {
    const Transform& t = c.GetTransform();
    position = c.center == Vector3(0) ? t.Position() : t.TransformPoint(c.center);
    rotation = t.Rotation();
}
} // namespace

// Gives a collider its own Bullet object: a static one without a rider body, or a trigger that is
// carried along by `rider`.
void PhysicsWorld::AddStandalone(Collider& c, RigidBody* rider) {
    ColliderState& s = *c.state_;
    s.shape = c.MakeShape(c.GetTransform().LossyScale());
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setFriction(c.friction);
    s.object->setRestitution(c.bounciness);
    int flags = rider ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    // Bullet leaves inactive objects' bounds alone; the sync updates them when code moves them.
    s.object->setActivationState(ISLAND_SLEEPING);
    s.body = rider;
    s.proxy = PhysicsProxy{&c, rider, c.isTrigger, false, c.Owner().Layer(), nullptr};
    // Bullet's callbacks get from the object back to the collider through this pointer, so the
    // proxy has to stay where it is while the object exists.
    s.object->setUserPointer(&s.proxy);
    Vector3 p;
    Quaternion q;
    WorldPlacement(c, p, q);
    if (rider) {
        const Vector3 bp = rider->GetTransform().Position();
        const Quaternion bq = rider->GetTransform().Rotation();
        // The collider's placement as seen from the body: a body at (10, 0, 0) and a collider at
        // (10, 2, 0), both unrotated, give (0, 2, 0). DetectTriggers multiplies it back onto the
        // body after each step.
        s.offset = ToBt(bp, bq).inverse() * ToBt(p, q);
        rider->state_->riders.push_back(&c);
        s.object->setWorldTransform(rider->state_->body->getWorldTransform() * s.offset);
    } else {
        s.object->setWorldTransform(ToBt(p, q));
    }
    bullet_->world.addCollisionObject(s.object.get(), kPlacerGroup, kPlacerMask);
    s.standaloneIndex = static_cast<int>(standalone_.size());
    StandaloneSlot slot;
    slot.collider = &c;
    slot.object = &c.Owner();
    slot.bullet = s.object.get();
    slot.center = c.center;
    slot.rider = rider != nullptr;
    slot.invariant = c.RotationInvariant();
    // SyncIn compares the transform with this placement and skips a collider that has not moved.
    slot.placedPosition = p;
    slot.placedRotation = q;
    standalone_.push_back(slot);
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
    ColliderState& s = *c.state_;
    // Without an object of its own the collider has no slot to give up.
    if (!s.object) return;
    bullet_->world.removeCollisionObject(s.object.get());
    s.object.reset();
    s.shape.reset();
    if (s.body) std::erase(s.body->state_->riders, &c);
    s.body = nullptr;
    const auto i = static_cast<std::size_t>(s.standaloneIndex);
    // The last slot fills the gap, so removal is quick but order is not kept: removing 2 of slots
    // 0 to 4 moves slot 4 to 2 and corrects its collider's index. When c is itself the last, the
    // -1 below has to come after this.
    standalone_[i] = standalone_.back();
    standalone_[i].collider->state_->standaloneIndex = static_cast<int>(i);
    standalone_.pop_back();
    s.standaloneIndex = -1;
}

void PhysicsWorld::AddCollider(Collider& c) {
    ColliderState& s = *c.state_;
    if (s.registered) return;
    s.registered = true;
    // Only queued, so that bodies enabled before the next Flush are there when the collider looks
    // for one.
    pendingColliders_.push_back(&c);
}

void PhysicsWorld::BuildCollider(Collider& c) {
    ColliderState& s = *c.state_;
    s.built = true;
    RigidBody* body = BodyFor(c);
    // Solids become part of the body's shape. Triggers stay separate, since they must report
    // overlaps without taking part in the response.
    if (body && !c.isTrigger) {
        s.body = body;
        body->state_->solids.push_back(&c);
        RebuildBody(*body);
    } else {
        AddStandalone(c, body);
    }
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderState& s = *c.state_;
    if (!s.registered) return;
    s.registered = false;
    // Not built yet, so Bullet and the trigger pairs know nothing of it; leaving the queue is
    // enough.
    if (!s.built) {
        std::erase(pendingColliders_, &c);
        return;
    }
    s.built = false;
    // The next trigger pass compares against pairs_, so the overlaps end here and their Exit
    // events are queued.
    EndPairsOf(c);
    if (s.object) {
        RemoveStandalone(c);
    } else if (RigidBody* body = s.body) {
        std::erase(body->state_->solids, &c);
        s.body = nullptr;
        s.childIndex = -1;
        s.shape.reset();
        RebuildBody(*body);
    }
}

// One still in the queue needs nothing, as it reads its fields when built. A built one has no
// attached body until the next Flush, and an overlap that goes on is reported as Exit and then
// Enter.
void PhysicsWorld::RefreshCollider(Collider& c) {
    if (!c.state_->built) return;
    RemoveCollider(c);
    AddCollider(c);
}

void PhysicsWorld::Flush() {
    if (pendingBodies_.empty() && pendingColliders_.empty()) return;
    std::vector<RigidBody*> bodies;
    bodies.swap(pendingBodies_);
    std::vector<Collider*> colliders;
    colliders.swap(pendingColliders_);
    // Bodies come first: BodyFor only finds built ones, so a collider enabled together with its
    // body would otherwise be made static first.
    for (RigidBody* b : bodies)
        BuildBody(*b);
    for (Collider* c : colliders)
        BuildCollider(*c);
}

// Erasing in place keeps pairs_ sorted, which the walk in DetectTriggers depends on.
void PhysicsWorld::EndPairsOf(const Collider& c) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->a == &c || it->b == &c) {
            events_.push_back({Phase::Exit, it->a, it->b});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::AddBody(RigidBody& b) {
    BodyState& s = *b.state_;
    if (s.registered) return;
    s.registered = true;
    pendingBodies_.push_back(&b);
}

void PhysicsWorld::BuildBody(RigidBody& b) {
    BodyState& s = *b.state_;
    s.built = true;
    s.index = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    // Made before the colliders are collected, because AddStandalone reads the body's placement.
    // The shape comes from RebuildBody.
    s.body =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(b.mass, nullptr, nullptr));
    s.proxy = PhysicsProxy{nullptr, &b, false, false, b.Owner().Layer(), &s.solids};
    s.body->setUserPointer(&s.proxy);
    // Recorded as already written, so the next SyncIn does not take the starting placement for a
    // move by code.
    s.writtenPosition = b.GetTransform().Position();
    s.writtenRotation = b.GetTransform().Rotation();
    s.body->setWorldTransform(ToBt(s.writtenPosition, s.writtenRotation));
    s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
    s.body->setLinearVelocity(ToBt(s.velocity));
    s.body->setAngularVelocity(ToBt(s.angularVelocity));
    // Colliders already here that now belong to this body: solids join its shape, triggers ride.
    std::vector<Collider*> mine;
    // Colliders still in the queue are left out and find this body themselves; those with a nearer
    // body of their own fail the BodyFor test.
    for (Collider* c : b.Owner().GetComponentsInChildren<Collider>(true))
        if (c->state_->built && BodyFor(*c) == &b) mine.push_back(c);
    for (Collider* c : mine) {
        RemoveStandalone(*c);
        if (c->isTrigger) {
            AddStandalone(*c, &b);
        } else {
            c->state_->body = &b;
            s.solids.push_back(c);
        }
    }
    RebuildBody(b);
    // Riders were placed from a body not yet in place; place them again.
    for (Collider* c : s.riders)
        c->state_->object->setWorldTransform(s.body->getWorldTransform() * c->state_->offset);
}

void PhysicsWorld::RemoveBody(RigidBody& b) {
    BodyState& s = *b.state_;
    if (!s.registered) return;
    s.registered = false;
    if (!s.built) {
        std::erase(pendingBodies_, &b);
        return;
    }
    // Cleared before the colliders are built again, so BodyFor passes over this body and finds one
    // further up, or none.
    s.built = false;
    RemoveBodyFromBullet(b);
    const auto i = static_cast<std::size_t>(s.index);
    bodies_[i] = bodies_.back();
    bodies_[i]->state_->index = static_cast<int>(i);
    bodies_.pop_back();
    s.index = -1;
    // Its colliders stay, as static ones or with another body above.
    std::vector<Collider*> solids = std::move(s.solids);
    // A copy, because RemoveStandalone erases from s.riders while the loop runs.
    std::vector<Collider*> riders = s.riders;
    s.solids.clear();
    for (Collider* c : riders)
        RemoveStandalone(*c);
    s.riders.clear();
    for (Collider* c : solids) {
        c->state_->body = nullptr;
        c->state_->childIndex = -1;
        c->state_->shape.reset();
    }
    for (Collider* c : solids)
        BuildCollider(*c);
    for (Collider* c : riders)
        BuildCollider(*c);
    // The body goes before the shapes and the motion state it points to.
    s.body.reset();
    s.compound.reset();
    s.placeholder.reset();
    s.motion.reset();
}

void PhysicsWorld::RemoveBodyFromBullet(RigidBody& b) {
    BodyState& s = *b.state_;
    if (s.body && s.body->isInWorld()) bullet_->world.removeRigidBody(s.body.get());
}

// The body must be out of Bullet when this is called: Bullet sorts a body by its flags as it is
// added, so a change of kind or layer means removing and adding it again.
void PhysicsWorld::AddBodyToBullet(RigidBody& b) {
    BodyState& s = *b.state_;
    btRigidBody& body = *s.body;
    const bool kinematic = b.IsKinematic();
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // With no solid collider the body still moves and carries its triggers, but pushes nothing.
    if (s.solids.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // A mass of 0 marks a body static as well, which would keep it off the list of moving bodies.
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        if (!s.motion) s.motion = std::make_unique<btDefaultMotionState>();
        // SyncIn writes a kinematic body's target here. Starting from the present placement keeps
        // the first step from seeing a jump and giving it a velocity.
        s.motion->m_graphicsWorldTrans = body.getWorldTransform();
        body.setMotionState(s.motion.get());
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // An empty body has no shape to work out inertia from, so it keeps 1 on each axis.
        btVector3 inertia(1, 1, 1);
        if (!s.solids.empty()) s.compound->calculateLocalInertia(b.mass, inertia);
        body.setMotionState(nullptr);
        body.setMassProps(b.mass, inertia);
        // Forced, because the plain setter does not leave DISABLE_DEACTIVATION, the state a
        // kinematic body was in before a switch.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.setAngularFactor(btVector3(b.freezeRotationX ? 0.0f : 1.0f, b.freezeRotationY ? 0.0f : 1.0f,
                                    b.freezeRotationZ ? 0.0f : 1.0f));
    body.setDamping(b.drag, b.angularDrag);
    body.updateInertiaTensor();
    int bodyFlags = body.getFlags();
    if (b.useGravity)
        bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
    else
        bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(bodyFlags);
    // Set before the body is added, as the pair filter reads both when pairs form.
    s.proxy.solid = !s.solids.empty();
    s.proxy.layer = b.Owner().Layer();
    bullet_->world.addRigidBody(&body, kPlacerGroup, kPlacerMask);
    // addRigidBody sets the world's gravity on every non-static body; ours decide for themselves.
    body.setGravity(b.useGravity && !kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::RebuildBody(RigidBody& b) {
    BodyState& s = *b.state_;
    RemoveBodyFromBullet(b);
    // Bullet's own placement is kept over the rebuild, while the child offsets below are measured
    // from the transforms.
    const btTransform bodyWorld = s.body->getWorldTransform();
    const btTransform toBody = ToBt(b.GetTransform().Position(), b.GetTransform().Rotation()).inverse();
    s.compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false);
    for (std::size_t i = 0; i < s.solids.size(); ++i) {
        Collider& c = *s.solids[i];
        ColliderState& cs = *c.state_;
        cs.shape = c.MakeShape(c.GetTransform().LossyScale());
        // Child i is solids[i]. Contacts and ray hits name a child by number, and the proxy points
        // at this same list, so the two orders must match.
        cs.childIndex = static_cast<int>(i);
        Vector3 p;
        Quaternion q;
        WorldPlacement(c, p, q);
        cs.offset = toBody * ToBt(p, q);
        s.compound->addChildShape(cs.offset, cs.shape.get());
    }
    if (s.solids.empty()) {
        // Bullet needs some shape on every body; this tiny sphere stands in, and the pair filter
        // keeps it out of collisions.
        if (!s.placeholder) s.placeholder = std::make_unique<btSphereShape>(0.01f);
        s.body->setCollisionShape(s.placeholder.get());
    } else {
        s.body->setCollisionShape(s.compound.get());
    }
    // A Bullet body has one friction and one bounciness, so the first solid collider decides for
    // all of them.
    s.body->setFriction(s.solids.empty() ? 0.5f : s.solids.front()->friction);
    s.body->setRestitution(s.solids.empty() ? 0.0f : s.solids.front()->bounciness);
    s.body->setWorldTransform(bodyWorld);
    AddBodyToBullet(b);
}

void PhysicsWorld::SwitchKinematic(RigidBody& b) {
    // A body not built yet reads its kinematic setting when it is.
    if (!b.state_->built) return;
    RemoveBodyFromBullet(b);
    AddBodyToBullet(b);
}

} // namespace Engine
