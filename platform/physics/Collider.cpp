/*
 * Connects colliders to the physics world and makes their Bullet shapes. Enabling hands a collider
 * to the world's PhysicsWorld and disabling takes it back out, while Refresh has an already built
 * one made again. The PhysicsWorld later calls MakeShape with the object's world scale; the shape
 * itself leaves `center` out, since the caller applies it as a placement.
 */
#include "platform/physics/Collider.h"

#include "platform/reflection/Reflection.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}
Collider::~Collider() = default;

RigidBody* Collider::AttachedRigidBody() const {
    return state_->body;
}

void Collider::Refresh() {
    if (auto* physics = GetWorld().GetSystem<PhysicsWorld>()) physics->RefreshCollider(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Of(GetWorld()).AddCollider(*this);
}

// Looks the system up without creating it, unlike OnEnable: with no PhysicsWorld there is nothing
// to leave.
void Collider::OnDisable() {
    if (auto* physics = GetWorld().GetSystem<PhysicsWorld>()) physics->RemoveCollider(*this);
}

void Collider::Bind(TypeBuilder<Collider>& b) {
    b.Abstract()
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness);
}

namespace {
Vector3 Magnitudes(Vector3 v) {
    return Vector3(std::abs(v.x), std::abs(v.y), std::abs(v.z));
}
} // namespace

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 scale) const {
    // Bullet takes half extents. Size (1, 1, 1) at scale (2, -1, 0) gives (1, 0.5, 0.0001): a
    // mirrored axis counts by its magnitude and a flat one keeps a sliver of thickness.
    const Vector3 half = glm::max(size * Magnitudes(scale) * 0.5f, Vector3(1e-4f));
    return std::make_unique<btBoxShape>(ToBt(half));
}

void BoxCollider::Bind(TypeBuilder<BoxCollider>& b) {
    b.Base<Collider>().Field("size", &BoxCollider::size);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 scale) const {
    const Vector3 s = Magnitudes(scale);
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2) gives
    // 1.5.
    return std::make_unique<btSphereShape>(std::max(radius * std::max({s.x, s.y, s.z}), 1e-4f));
}

// With an offset centre the volume swings around the origin as the object turns, so it has to be
// placed again.
bool SphereCollider::RotationInvariant() const {
    return center == Vector3(0);
}

void SphereCollider::Bind(TypeBuilder<SphereCollider>& b) {
    b.Base<Collider>().Field("radius", &SphereCollider::radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 scale) const {
    const Vector3 s = Magnitudes(scale);
    const int axis = static_cast<int>(direction);
    const float along = s[axis];
    // With direction Y, radius 0.5, height 2 and scale (1, 3, 2), along is 3 and across 2, so r is
    // 1 and the straight part 2 * 3 - 2 = 4. If the caps use up the height, it is 0 and a sphere
    // remains.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::max(radius * across, 1e-4f);
    // Bullet's height is the straight part between the two caps.
    const float straight = std::max(height * along - 2 * r, 0.0f);
    switch (direction) {
    case Axis::X:
        return std::make_unique<btCapsuleShapeX>(r, straight);
    case Axis::Z:
        return std::make_unique<btCapsuleShapeZ>(r, straight);
    case Axis::Y:
        break;
    }
    return std::make_unique<btCapsuleShape>(r, straight);
}

void CapsuleCollider::Bind(TypeBuilder<Axis>& b) {
    b.Value("X", Axis::X).Value("Y", Axis::Y).Value("Z", Axis::Z);
}

void CapsuleCollider::Bind(TypeBuilder<CapsuleCollider>& b) {
    b.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

} // namespace Engine
