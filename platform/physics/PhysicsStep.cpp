#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/SceneObject.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>

namespace Engine {

namespace {

bool IsTriggerPair(const PhysicsProxy& a, const PhysicsProxy& b) {
    return a.trigger || b.trigger;
}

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

// The overlaps one trigger pass finds: collider pairs, unordered.
std::vector<std::pair<Collider*, Collider*>>* g_found = nullptr;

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

} // namespace

std::unique_ptr<btOverlapFilterCallback> MakePairFilter(const std::array<std::uint32_t, 32>& matrix) {
    return std::make_unique<PairFilter>(matrix);
}

// The simulation's own pass leaves trigger pairs alone: they take no part in the response, and
// DetectTriggers looks at them afterwards, at the end-of-step placement.
void SimulationNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                            const btDispatcherInfo& info) {
    const auto* a = ProxyOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const auto* b = ProxyOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (a && b && IsTriggerPair(*a, *b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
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

} // namespace Engine
