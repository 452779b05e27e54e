#pragma once
// Colliders: the volumes the physics world knows an object by. A collider on an object with a rigid
// body, or below one, moves with that body; a solid one is part of the body's shape. A collider with
// no body above it is static: it follows its transform when code moves it, but never moves by itself.
// A trigger takes no part in collisions; it reports overlaps (see TriggerReceiver).
//
// Sizes are in the object's local units and scaled by its world scale when the collider is enabled;
// after changing a size, the trigger flag or the scale at run time, call Refresh().
#include "platform/runtime/Component.h"
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"

#include <memory>

class btCollisionShape;

namespace Engine {

class RigidBody;
class PhysicsWorld;
struct ColliderState;

class Collider : public Component {
public:
    bool isTrigger = false;
    // Offset of the volume from the object's origin, local units.
    Vector3 center{0, 0, 0};
    float friction = 0.5f;
    float bounciness = 0;

    Collider();
    ~Collider() override;

    // The rigid body this collider moves with, or none when it is static.
    RigidBody* AttachedRigidBody() const;
    // Rebuilds the volume from the current fields and transform scale.
    void Refresh();

    static void Bind(TypeBuilder<Collider>& b);

    // The Bullet shape of this collider's volume at `scale`, centred on the object's origin unless
    // `center` moves it (the caller places it).
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const = 0;
    // A volume that looks the same after any rotation about its centre (a sphere at the origin):
    // turning its object needs no update.
    virtual bool RotationInvariant() const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<ColliderState> state_;
};

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    static void Bind(TypeBuilder<BoxCollider>& b);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    bool RotationInvariant() const override;
    static void Bind(TypeBuilder<SphereCollider>& b);
};

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    float radius = 0.5f;
    // End to end, caps included; at least twice the radius.
    float height = 2;
    Axis direction = Axis::Y;
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    static void Bind(TypeBuilder<CapsuleCollider>& b);
    static void Bind(TypeBuilder<Axis>& b);
};

} // namespace Engine
