#pragma once
// The physics service of a world, on Bullet. Each physics step (fixed 0.02 s, driven by the world's
// frame) it takes the transforms code has moved, steps the simulation, writes the dynamic bodies back
// to their transforms, and works out which trigger pairs overlap at the end of the step; the trigger
// callbacks go out right after (see TriggerReceiver).
//
// Install it before the first scene loads: InstallPhysics applies the "PhysicsSettings" data asset,
// which names the layers scene files refer to.
//
// Same inputs, same order of creation: same result, to the bit.
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/runtime/World.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class Collider;
class RigidBody;
class PhysicsSettings;
struct ColliderState;
struct BodyState;
struct BulletWorld;
struct StandaloneSlot;

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// Whether queries see trigger colliders.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
};

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1}; // unit length
};

class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The world's physics service, added on first use (prefer InstallPhysics before any scene).
    static PhysicsWorld& Of(World& world);

    void Apply(const PhysicsSettings& settings);
    Vector3 Gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);

    // The collision matrix: layers that do not collide neither touch nor pair as triggers, and
    // queries by mask are separate from it.
    bool LayersCollide(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore = true);

    // Every enabled collider whose volume overlaps the sphere, on a layer in `layerMask`, in creation
    // order.
    std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest collider hit along the ray within `maxDistance`.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, std::uint32_t layerMask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Collide);
    // The ray from a camera through a screen point (pixels, origin bottom left).
    static Ray ScreenPointToRay(const Camera& camera, Vector2 screenPoint);
    // A raycast from the main camera through a screen point; false when there is no main camera.
    bool RaycastFromMainCamera(Vector2 screenPoint, RaycastHit& hit, float maxDistance = 1000.0f,
                               std::uint32_t layerMask = kAllLayers,
                               QueryTriggers triggers = QueryTriggers::Collide);

    // Trigger pairs overlapping after the last step.
    std::size_t TriggerPairCount() const { return pairs_.size(); }
    // Bodies and static colliders the world holds.
    std::size_t BodyCount() const { return bodies_.size(); }
    std::size_t StaticColliderCount() const;

    void PhysicsStep(float dt) override;
    void AfterPhysicsStep() override;

private:
    friend class Collider;
    friend class RigidBody;
    struct Pair {
        Collider* a = nullptr; // the lower creation serial
        Collider* b = nullptr;
        bool operator==(const Pair&) const = default;
    };
    enum class Phase { Enter, Stay, Exit };
    struct TriggerEvent {
        Phase phase;
        Weak<Collider> a, b;
    };

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(RigidBody& b);
    void RemoveBody(RigidBody& b);
    void RefreshCollider(Collider& c);
    void SwitchKinematic(RigidBody& b);

    // Bodies and colliders enabled since the last step join the simulation together, once their
    // fields are set (code usually sets them after adding the component).
    void Flush();
    void BuildCollider(Collider& c);
    void BuildBody(RigidBody& b);
    RigidBody* BodyFor(const Collider& c) const;
    void AddStandalone(Collider& c, RigidBody* rider);
    void RemoveStandalone(Collider& c);
    void RebuildBody(RigidBody& b);
    void AddBodyToBullet(RigidBody& b);
    void RemoveBodyFromBullet(RigidBody& b);
    void EndPairsOf(const Collider& c);

    void SyncIn();
    void WriteBack();
    void DetectTriggers();
    void Dispatch(const TriggerEvent& e);

    World& world_;
    std::unique_ptr<BulletWorld> bullet_;
    Vector3 gravity_{0, -9.81f, 0};
    std::array<std::uint32_t, 32> collidesWith_{};

    // In the order they were added (swap-removed), so every run walks them the same way.
    std::vector<StandaloneSlot> standalone_;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> pendingColliders_;
    std::vector<RigidBody*> pendingBodies_;
    std::vector<Pair> pairs_; // sorted
    std::vector<TriggerEvent> events_;
    std::vector<Pair> found_; // scratch of DetectTriggers
};

// Adds the physics service to a world and applies the "PhysicsSettings" data asset when the world's
// resources have one; false with `error` when that asset is malformed.
bool InstallPhysics(World& world, std::string* error = nullptr);

} // namespace Engine
