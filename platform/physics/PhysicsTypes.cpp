/*
 * Registers the physics enums, components, records and settings asset under their reflection names
 * and lets each type bind its own fields or values.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RigidBody.h"

namespace Engine {

void RegisterPlatformPhysicsTypes(Registry& r) {
    Bind(r.Enum<ForceMode>("ForceMode", "Engine.ForceMode"));
    // The builder's type picks the overload of Bind: this one lists the axis values, the later
    // call the component's fields.
    CapsuleCollider::Bind(r.Enum<CapsuleCollider::Axis>("CapsuleAxis", "Engine.CapsuleCollider.Axis"));
    RigidBody::Bind(r.Component<RigidBody>("RigidBody", "Engine.RigidBody"));
    // The box, sphere and capsule name Collider as their base, so it is registered ahead of them,
    // as the layer records are ahead of the settings that hold them.
    Collider::Bind(r.Component<Collider>("Collider", "Engine.Collider"));
    BoxCollider::Bind(r.Component<BoxCollider>("BoxCollider", "Engine.BoxCollider"));
    SphereCollider::Bind(r.Component<SphereCollider>("SphereCollider", "Engine.SphereCollider"));
    CapsuleCollider::Bind(r.Component<CapsuleCollider>("CapsuleCollider", "Engine.CapsuleCollider"));
    LayerName::Bind(r.Record<LayerName>("LayerName", "Engine.LayerName"));
    LayerPair::Bind(r.Record<LayerPair>("LayerPair", "Engine.LayerPair"));
    PhysicsSettings::Bind(r.Asset<PhysicsSettings>("PhysicsSettings", "Engine.PhysicsSettings"));
}

} // namespace Engine
