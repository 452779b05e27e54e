#pragma once
// The pointer-contact service of a world: touches on 3D objects. Each frame, before the components
// update, every finger that lands outside the UI (the UI on top takes a touch first) casts a ray from
// the main camera through its screen point; the nearest solid collider it hits decides the pressed
// object: the collider's own object, or the nearest one above it holding a PointerContactReceiver
// (so a sieve is pressed through the dirt lying in it). That object's receivers then get the press,
// the drags of that finger and its release (see PointerContactReceiver). Trigger volumes are zones,
// not things to touch: the ray passes through them.
//
// Add one to a world that takes touches on objects: PointerContacts::Of(world).
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/runtime/World.h"

#include <cstdint>
#include <map>
#include <string>

namespace Engine {

class SceneObject;

class PointerContacts : public WorldSystem {
public:
    explicit PointerContacts(World& world) : world_(world) {}

    // The world's service, added on first use.
    static PointerContacts& Of(World& world);

    float maxDistance = 1000;
    std::uint32_t layerMask = 0xFFFFFFFFu;

    void EarlyUpdate() override;

    // The object a finger holds, or none.
    SceneObject* Pressed(int pointerId) const;

    // The screen point of the object at `path` (see UISystem::FindByPath): a UI element's centre, or
    // a 3D object's position through the main camera. False when there is no such active object, or
    // a 3D one lies behind the main camera or there is no main camera.
    static bool ScreenPointOf(World& world, const std::string& path, Vector2& point);

private:
    struct Contact {
        Weak<SceneObject> object;
        Vector2 pressPosition{};
        Vector2 lastPosition{};
        Vector3 pressPoint{};
    };
    void Press(int finger, Vector2 position);
    void Drag(int finger, Contact& c, Vector2 position);
    void Release(int finger, Contact& c, Vector2 position);

    World& world_;
    std::map<int, Contact> contacts_;
};

} // namespace Engine
