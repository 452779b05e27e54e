#include "platform/physics/PhysicsWorld.h"

#include "platform/camera/Camera.h"
#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflection/Reflection.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerReceiver.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>

namespace Engine {

namespace {

const PhysicsProxy* ProxyOf(const btCollisionObject* o) {
    return static_cast<const PhysicsProxy*>(o->getUserPointer());
}

bool IsTriggerPair(const PhysicsProxy& a, const PhysicsProxy& b) {
    return a.trigger || b.trigger;
}

// Our objects take a group bit above Bullet's own filter bits and collide with every group; which
// pairs exist is decided by PairFilter alone, so Bullet's defaults (static and kinematic objects
// never paired with each other) stay out of it.
constexpr int kPlacerGroup = 1 << 10;
constexpr int kPlacerMask = -1;

// A body's own object, as opposed to a collider riding with it.
bool IsBody(const PhysicsProxy& p) {
    return p.body && !p.collider;
}
// A body with no solid collider is in the simulation only to carry its riders.
bool Hollow(const PhysicsProxy& p) {
    return IsBody(p) && !p.solid;
}
bool Dynamic(const PhysicsProxy& p) {
    return IsBody(p) && p.solid && !p.body->IsKinematic();
}

class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const std::array<std::uint32_t, 32>& matrix) : matrix_(matrix) {}

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const auto* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true; // a query's probe
        if (a->body && a->body == b->body) return false;
        if (!a->body && !b->body) return false; // two static colliders
        if (Hollow(*a) || Hollow(*b)) return false;
        // Contacts without a trigger need a dynamic body to respond.
        if (!a->trigger && !b->trigger && !Dynamic(*a) && !Dynamic(*b)) return false;
        return (matrix_[static_cast<std::size_t>(a->layer & 31)] >> (b->layer & 31) & 1u) != 0;
    }

private:
    const std::array<std::uint32_t, 32>& matrix_;
};

// The simulation's own pass leaves trigger pairs alone: they take no part in the response, and
// DetectTriggers looks at them afterwards, at the end-of-step placement.
void SimulationNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                            const btDispatcherInfo& info) {
    const auto* a = ProxyOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const auto* b = ProxyOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (a && b && IsTriggerPair(*a, *b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The overlaps one trigger pass finds: collider pairs, unordered.
std::vector<std::pair<Collider*, Collider*>>* g_found = nullptr;

Collider* ColliderAt(const btCollisionObject* o, int childIndex) {
    const PhysicsProxy* p = ProxyOf(o);
    if (!p) return nullptr;
    if (p->collider) return p->collider;
    if (!p->solids || childIndex < 0 || childIndex >= static_cast<int>(p->solids->size())) return nullptr;
    return (*p->solids)[static_cast<std::size_t>(childIndex)];
}

// Runs the narrow phase of a trigger pair on fresh contact points: a manifold keeps points for a
// while after the volumes part, and reading those would report the exit late. Sleeping bodies are
// looked at too, so a body asleep inside a trigger stays inside.
void TriggerNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const auto* a = ProxyOf(o0);
    const auto* b = ProxyOf(o1);
    if (!a || !b || !IsTriggerPair(*a, *b)) return;
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm)
        pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
        manifolds[i]->clearManifold();
    btManifoldResult result(&w0, &w1);
    pair.m_algorithm->processCollision(&w0, &w1, info, &result);
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
        btPersistentManifold* m = manifolds[i];
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > 0) continue;
            Collider* c0 = ColliderAt(m->getBody0(), pt.m_index0);
            Collider* c1 = ColliderAt(m->getBody1(), pt.m_index1);
            if (c0 && c1 && (c0->isTrigger || c1->isTrigger)) g_found->emplace_back(c0, c1);
        }
    }
}

bool LayerInMask(std::uint32_t mask, int layer) {
    return (mask >> (layer & 31) & 1u) != 0;
}

bool Accepts(const Collider* c, std::uint32_t mask, QueryTriggers triggers) {
    if (!c) return false;
    if (c->isTrigger && triggers == QueryTriggers::Ignore) return false;
    return LayerInMask(mask, c->Owner().Layer());
}

} // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld(World& world) : world_(world), bullet_(std::make_unique<BulletWorld>()) {
    collidesWith_.fill(kAllLayers);
    bullet_->filter = std::make_unique<PairFilter>(collidesWith_);
    bullet_->world.getPairCache()->setOverlapFilterCallback(bullet_->filter.get());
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

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (auto* p = world.GetSystem<PhysicsWorld>()) return *p;
    return world.AddSystem<PhysicsWorld>(world);
}

void PhysicsWorld::Apply(const PhysicsSettings& settings) {
    SetGravity(settings.gravity);
    for (const LayerName& l : settings.layers)
        Layers::SetLayerName(l.layer, l.name);
    collidesWith_.fill(kAllLayers);
    for (const LayerPair& p : settings.ignoredCollisions)
        IgnoreLayerCollision(Layers::NameToLayer(p.a), Layers::NameToLayer(p.b));
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    bullet_->world.setGravity(ToBt(gravity));
    for (RigidBody* b : bodies_)
        if (b->useGravity && !b->IsKinematic()) b->state_->body->setGravity(ToBt(gravity));
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collidesWith_[static_cast<std::size_t>(a)] >> b & 1u) != 0;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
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
    if (settings) physics.Apply(*settings);
    return true;
}

// ---------------------------------------------------------------- membership

RigidBody* PhysicsWorld::BodyFor(const Collider& c) const {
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
    s.object->setUserPointer(&s.proxy);
    Vector3 p;
    Quaternion q;
    WorldPlacement(c, p, q);
    if (rider) {
        const Vector3 bp = rider->GetTransform().Position();
        const Quaternion bq = rider->GetTransform().Rotation();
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
    slot.placedPosition = p;
    slot.placedRotation = q;
    standalone_.push_back(slot);
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
    ColliderState& s = *c.state_;
    if (!s.object) return;
    bullet_->world.removeCollisionObject(s.object.get());
    s.object.reset();
    s.shape.reset();
    if (s.body) std::erase(s.body->state_->riders, &c);
    s.body = nullptr;
    const auto i = static_cast<std::size_t>(s.standaloneIndex);
    standalone_[i] = standalone_.back();
    standalone_[i].collider->state_->standaloneIndex = static_cast<int>(i);
    standalone_.pop_back();
    s.standaloneIndex = -1;
}

void PhysicsWorld::AddCollider(Collider& c) {
    ColliderState& s = *c.state_;
    if (s.registered) return;
    s.registered = true;
    pendingColliders_.push_back(&c);
}

void PhysicsWorld::BuildCollider(Collider& c) {
    ColliderState& s = *c.state_;
    s.built = true;
    RigidBody* body = BodyFor(c);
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
    if (!s.built) {
        std::erase(pendingColliders_, &c);
        return;
    }
    s.built = false;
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
    for (RigidBody* b : bodies)
        BuildBody(*b);
    for (Collider* c : colliders)
        BuildCollider(*c);
}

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
    s.body =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(b.mass, nullptr, nullptr));
    s.proxy = PhysicsProxy{nullptr, &b, false, false, b.Owner().Layer(), &s.solids};
    s.body->setUserPointer(&s.proxy);
    s.writtenPosition = b.GetTransform().Position();
    s.writtenRotation = b.GetTransform().Rotation();
    s.body->setWorldTransform(ToBt(s.writtenPosition, s.writtenRotation));
    s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
    s.body->setLinearVelocity(ToBt(s.velocity));
    s.body->setAngularVelocity(ToBt(s.angularVelocity));
    // Colliders already here that now belong to this body: solids join its shape, triggers ride.
    std::vector<Collider*> mine;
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
    s.built = false;
    RemoveBodyFromBullet(b);
    const auto i = static_cast<std::size_t>(s.index);
    bodies_[i] = bodies_.back();
    bodies_[i]->state_->index = static_cast<int>(i);
    bodies_.pop_back();
    s.index = -1;
    // Its colliders stay, as static ones or with another body above.
    std::vector<Collider*> solids = std::move(s.solids);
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
    s.body.reset();
    s.compound.reset();
    s.placeholder.reset();
    s.motion.reset();
}

void PhysicsWorld::RemoveBodyFromBullet(RigidBody& b) {
    BodyState& s = *b.state_;
    if (s.body && s.body->isInWorld()) bullet_->world.removeRigidBody(s.body.get());
}

void PhysicsWorld::AddBodyToBullet(RigidBody& b) {
    BodyState& s = *b.state_;
    btRigidBody& body = *s.body;
    const bool kinematic = b.IsKinematic();
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.solids.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // A mass of 0 marks a body static as well, which would keep it off the list of moving bodies.
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        if (!s.motion) s.motion = std::make_unique<btDefaultMotionState>();
        s.motion->m_graphicsWorldTrans = body.getWorldTransform();
        body.setMotionState(s.motion.get());
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(1, 1, 1);
        if (!s.solids.empty()) s.compound->calculateLocalInertia(b.mass, inertia);
        body.setMotionState(nullptr);
        body.setMassProps(b.mass, inertia);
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
    s.proxy.solid = !s.solids.empty();
    s.proxy.layer = b.Owner().Layer();
    bullet_->world.addRigidBody(&body, kPlacerGroup, kPlacerMask);
    // addRigidBody sets the world's gravity on every non-static body; ours decide for themselves.
    body.setGravity(b.useGravity && !kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::RebuildBody(RigidBody& b) {
    BodyState& s = *b.state_;
    RemoveBodyFromBullet(b);
    const btTransform bodyWorld = s.body->getWorldTransform();
    const btTransform toBody = ToBt(b.GetTransform().Position(), b.GetTransform().Rotation()).inverse();
    s.compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false);
    for (std::size_t i = 0; i < s.solids.size(); ++i) {
        Collider& c = *s.solids[i];
        ColliderState& cs = *c.state_;
        cs.shape = c.MakeShape(c.GetTransform().LossyScale());
        cs.childIndex = static_cast<int>(i);
        Vector3 p;
        Quaternion q;
        WorldPlacement(c, p, q);
        cs.offset = toBody * ToBt(p, q);
        s.compound->addChildShape(cs.offset, cs.shape.get());
    }
    if (s.solids.empty()) {
        if (!s.placeholder) s.placeholder = std::make_unique<btSphereShape>(0.01f);
        s.body->setCollisionShape(s.placeholder.get());
    } else {
        s.body->setCollisionShape(s.compound.get());
    }
    s.body->setFriction(s.solids.empty() ? 0.5f : s.solids.front()->friction);
    s.body->setRestitution(s.solids.empty() ? 0.0f : s.solids.front()->bounciness);
    s.body->setWorldTransform(bodyWorld);
    AddBodyToBullet(b);
}

void PhysicsWorld::SwitchKinematic(RigidBody& b) {
    if (!b.state_->built) return;
    RemoveBodyFromBullet(b);
    AddBodyToBullet(b);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::SyncIn() {
    btDiscreteDynamicsWorld& w = bullet_->world;
    for (StandaloneSlot& slot : standalone_) {
        if (slot.rider) continue; // riders follow their body after the step
        const SceneObject& o = *slot.object;
        PhysicsProxy& proxy = slot.collider->state_->proxy;
        if (o.Layer() != proxy.layer) {
            // Pairs are filtered when they form; a new layer has to form them again.
            proxy.layer = o.Layer();
            w.removeCollisionObject(slot.bullet);
            w.addCollisionObject(slot.bullet, kPlacerGroup, kPlacerMask);
        }
        const Transform& t = o.GetTransform();
        const Vector3 p = slot.center == Vector3(0) ? t.Position() : t.TransformPoint(slot.center);
        const Quaternion q = slot.invariant ? slot.placedRotation : t.Rotation();
        if (p == slot.placedPosition && q == slot.placedRotation) continue;
        slot.placedPosition = p;
        slot.placedRotation = q;
        slot.bullet->setWorldTransform(ToBt(p, q));
        w.updateSingleAabb(slot.bullet);
    }
    for (RigidBody* b : bodies_) {
        BodyState& s = *b->state_;
        btRigidBody& body = *s.body;
        const int layer = b->Owner().Layer();
        if (layer != s.proxy.layer) {
            RemoveBodyFromBullet(*b);
            AddBodyToBullet(*b);
        }
        const Transform& t = b->GetTransform();
        Vector3 p = t.Position();
        Quaternion q = t.Rotation();
        const bool moved = p != s.writtenPosition || q != s.writtenRotation;
        if (s.movePosition) p = *s.movePosition;
        if (s.moveRotation) q = *s.moveRotation;
        const bool asked = s.movePosition || s.moveRotation;
        s.movePosition.reset();
        s.moveRotation.reset();
        if (!moved && !asked) continue;
        if (b->IsKinematic()) {
            // Bullet moves it there during the step and gives it the velocity of that move.
            s.motion->m_graphicsWorldTrans = ToBt(p, q);
        } else {
            body.setWorldTransform(ToBt(p, q));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.activate(true);
            w.updateSingleAabb(&body);
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (RigidBody* b : bodies_) {
        BodyState& s = *b->state_;
        const btTransform& t = s.body->getWorldTransform();
        const Vector3 p = FromBt(t.getOrigin());
        const Quaternion q = glm::normalize(FromBt(t.getRotation()));
        Transform& tr = b->GetTransform();
        if (tr.Position() != p) tr.SetPosition(p);
        if (tr.Rotation() != q) tr.SetRotation(q);
        // What the transform reads back (through its parent) is what the next sync compares with.
        s.writtenPosition = tr.Position();
        s.writtenRotation = tr.Rotation();
    }
}

void PhysicsWorld::DetectTriggers() {
    btDiscreteDynamicsWorld& w = bullet_->world;
    // Only bodies move during a step: their bounds and their riders' are brought up to date, the
    // rest is where the sync put it.
    for (RigidBody* b : bodies_) {
        btRigidBody& body = *b->state_->body;
        w.updateSingleAabb(&body);
        for (Collider* c : b->state_->riders) {
            c->state_->object->setWorldTransform(body.getWorldTransform() * c->state_->offset);
            w.updateSingleAabb(c->state_->object.get());
        }
    }
    w.computeOverlappingPairs();
    std::vector<std::pair<Collider*, Collider*>> raw;
    g_found = &raw;
    bullet_->dispatcher.setNearCallback(&TriggerNearCallback);
    bullet_->dispatcher.dispatchAllCollisionPairs(w.getPairCache(), w.getDispatchInfo(),
                                                  &bullet_->dispatcher);
    bullet_->dispatcher.setNearCallback(&SimulationNearCallback);
    g_found = nullptr;

    found_.clear();
    for (auto [x, y] : raw) {
        if (x->CreationSerial() > y->CreationSerial()) std::swap(x, y);
        found_.push_back({x, y});
    }
    const auto bySerial = [](const Pair& l, const Pair& r) {
        if (l.a->CreationSerial() != r.a->CreationSerial())
            return l.a->CreationSerial() < r.a->CreationSerial();
        return l.b->CreationSerial() < r.b->CreationSerial();
    };
    std::sort(found_.begin(), found_.end(), bySerial);
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());

    // Both lists are sorted: walk them together.
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < found_.size()) {
        if (j == found_.size() || (i < pairs_.size() && bySerial(pairs_[i], found_[j]))) {
            events_.push_back({Phase::Exit, pairs_[i].a, pairs_[i].b});
            ++i;
        } else if (i == pairs_.size() || bySerial(found_[j], pairs_[i])) {
            events_.push_back({Phase::Enter, found_[j].a, found_[j].b});
            ++j;
        } else {
            events_.push_back({Phase::Stay, found_[j].a, found_[j].b});
            ++i, ++j;
        }
    }
    pairs_.swap(found_);
}

void PhysicsWorld::PhysicsStep(float dt) {
    Flush();
    SyncIn();
    // One step of exactly dt; the world's frame does the fixed-step accounting.
    bullet_->world.stepSimulation(dt, 0);
    WriteBack();
    DetectTriggers();
}

void PhysicsWorld::AfterPhysicsStep() {
    std::vector<TriggerEvent> events;
    events.swap(events_);
    for (const TriggerEvent& e : events)
        Dispatch(e);
}

void PhysicsWorld::Dispatch(const TriggerEvent& e) {
    auto deliver = [&](Collider* self, const Weak<Collider>& otherHandle) {
        std::vector<SceneObject*> objects{&self->Owner()};
        if (RigidBody* b = self->AttachedRigidBody(); b && &b->Owner() != &self->Owner())
            objects.push_back(&b->Owner());
        for (SceneObject* o : objects) {
            std::vector<Component*> receivers;
            for (const auto& comp : o->Components())
                receivers.push_back(comp.get());
            for (Component* comp : receivers) {
                Collider* other = otherHandle.Get();
                if (!other || !Exists(o)) return;
                if (comp->IsDestroyed() || !comp->IsActiveAndEnabled()) continue;
                auto* r = dynamic_cast<TriggerReceiver*>(comp);
                if (!r) continue;
                switch (e.phase) {
                case Phase::Enter:
                    r->OnTriggerEnter(*other);
                    break;
                case Phase::Stay:
                    r->OnTriggerStay(*other);
                    break;
                case Phase::Exit:
                    r->OnTriggerExit(*other);
                    break;
                }
            }
        }
    };
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) return;
    deliver(a, e.b);
    if (Exists(b) && e.a.Exists()) deliver(b, e.a);
}

// ---------------------------------------------------------------- queries

namespace {

struct SphereQuery final : btCollisionWorld::ContactResultCallback {
    std::uint32_t mask;
    QueryTriggers triggers;
    std::vector<Collider*>& out;
    SphereQuery(std::uint32_t m, QueryTriggers t, std::vector<Collider*>& o) : mask(m), triggers(t), out(o) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p) return false;
        if (p->collider) return Accepts(p->collider, mask, triggers);
        return p->solid; // a body: its colliders are looked at one by one
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool queryIsFirst = ProxyOf(w0->getCollisionObject()) == nullptr;
        Collider* c = queryIsFirst ? ColliderAt(w1->getCollisionObject(), index1)
                                   : ColliderAt(w0->getCollisionObject(), index0);
        if (Accepts(c, mask, triggers)) out.push_back(c);
        return 0;
    }
};

struct RayQuery final : btCollisionWorld::ClosestRayResultCallback {
    std::uint32_t mask;
    QueryTriggers triggers;
    Collider* collider = nullptr;
    RayQuery(const btVector3& from, const btVector3& to, std::uint32_t m, QueryTriggers t)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p) return false;
        if (p->collider) return Accepts(p->collider, mask, triggers);
        return p->solid;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderAt(r.m_collisionObject, child);
        if (!Accepts(c, mask, triggers)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

} // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0)) return out;
    Flush();
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    SphereQuery query(layerMask, triggers, out);
    bullet_->world.contactTest(&probe, query);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->CreationSerial() < b->CreationSerial(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                           QueryTriggers triggers) {
    const float length = glm::length(ray.direction);
    if (!(length > 0) || !(maxDistance > 0)) return false;
    Flush();
    const Vector3 dir = ray.direction / length;
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + dir * maxDistance);
    RayQuery query(from, to, layerMask, triggers);
    bullet_->world.rayTest(from, to, query);
    if (!query.hasHit() || !query.collider) return false;
    hit.collider = query.collider;
    hit.point = FromBt(query.m_hitPointWorld);
    hit.normal = FromBt(query.m_hitNormalWorld);
    hit.distance = query.m_closestHitFraction * maxDistance;
    return true;
}

Ray PhysicsWorld::ScreenPointToRay(const Camera& camera, Vector2 screenPoint) {
    const Vector3 nearPoint = camera.ScreenToWorldPoint(Vector3(screenPoint, camera.nearClipPlane));
    const Vector3 farPoint = camera.ScreenToWorldPoint(Vector3(screenPoint, camera.nearClipPlane + 1.0f));
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

bool PhysicsWorld::RaycastFromMainCamera(Vector2 screenPoint, RaycastHit& hit, float maxDistance,
                                         std::uint32_t layerMask, QueryTriggers triggers) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    return Raycast(ScreenPointToRay(*camera, screenPoint), maxDistance, hit, layerMask, triggers);
}

} // namespace Engine
