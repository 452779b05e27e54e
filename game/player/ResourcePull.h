#pragma once
// Pulls loose resources in: every released piece within range of the player that is not already
// being pulled starts a pull toward it.
#include "platform/base/Math.h"

namespace Engine {
class World;
}

class ResourceTaker;

class ResourcePull {
public:
    // --- scene data
    float _catchBodySphereRange = 3;

    void Search(Engine::World& world, Engine::Vector3 at, ResourceTaker& taker) const;
};
