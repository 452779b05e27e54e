/*
 * Answers questions about the volumes in the physics world: which colliders touch a sphere, and
 * which one a ray meets first. Both kinds of query first flush waiting colliders and bodies into
 * Bullet, then run a Bullet callback that filters twice. The broadphase check drops whole objects
 * early; the result check then finds the single collider that was hit and tests its own layer and
 * trigger flag. The screen variants only build a ray and pass it on to Raycast.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/camera/Camera.h"
#include "platform/runtime/SceneObject.h"

#include <algorithm>

namespace Engine {

namespace {

bool LayerInMask(std::uint32_t mask, int layer) {
    // The shift comes before the `&`: mask 8 with layer 3 gives 8 >> 3 = 1, so the layer is in.
    return (mask >> (layer & 31) & 1u) != 0;
}

bool Accepts(const Collider* c, std::uint32_t mask, QueryTriggers triggers) {
    if (!c) return false;
    if (c->isTrigger && triggers == QueryTriggers::Ignore) return false;
    return LayerInMask(mask, c->Owner().Layer());
}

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
        // Bullet also reports points where the volumes are near but still apart; a positive
        // distance is such a gap.
        if (cp.getDistance() > 0) return 0;
        // The probe has no proxy, which tells the two sides apart whichever order Bullet passes
        // them in.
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
        // For a body's compound shape this is the number of the child that was hit; -1 means the
        // object has a single shape.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderAt(r.m_collisionObject, child);
        // Returning the current fraction leaves the ray's reach as it was, so a refused collider
        // does not hide one behind it.
        if (!Accepts(c, mask, triggers)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

} // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
    // Written as a negation so that NaN is turned away along with negative radii.
    if (!(radius >= 0)) return out;
    Flush();
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    SphereQuery query(layerMask, triggers, out);
    bullet_->world.contactTest(&probe, query);
    // A collider is pushed once per contact point. Sorting puts its copies side by side for
    // unique(), and sorting by serial gives an order that does not depend on memory addresses.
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
    // The direction may have any length; normalising it makes maxDistance and the reported
    // distance world units.
    const Vector3 dir = ray.direction / length;
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + dir * maxDistance);
    RayQuery query(from, to, layerMask, triggers);
    bullet_->world.rayTest(from, to, query);
    // `hit` is written only after this check, so a miss leaves the caller's value as it was.
    if (!query.hasHit() || !query.collider) return false;
    hit.collider = query.collider;
    hit.point = FromBt(query.m_hitPointWorld);
    hit.normal = FromBt(query.m_hitNormalWorld);
    // The fraction runs along the whole ray: 0.25 with a maxDistance of 8 is a distance of 2.
    hit.distance = query.m_closestHitFraction * maxDistance;
    return true;
}

Ray PhysicsWorld::ScreenPointToRay(const Camera& camera, Vector2 screenPoint) {
    // Two points at the same screen position, one unit apart in depth, give the direction. The ray
    // starts at the near one, so distances count from there and not from the camera.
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
