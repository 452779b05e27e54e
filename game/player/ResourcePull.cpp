/*
 * Finds the pieces on the resource layer around a point and starts the pull of each one not yet
 * caught.
 */
#include "game/player/ResourcePull.h"

#include "game/player/Ressource.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

using namespace Engine;

void ResourcePull::Search(World& world, Vector3 at, ResourceTaker& taker) const {
    const int layer = Layers::NameToLayer(Ressource::kLayerName);
    // A negative layer means there is none, and it can't be used as a shift for the mask below.
    if (layer < 0) return;
    for (Collider* c : PhysicsWorld::Of(world).OverlapSphere(at, _catchBodySphereRange, 1u << layer))
        if (Ressource* r = c->Owner().GetComponent<Ressource>(); r && !r->_catch) r->GetCatch(taker);
}
