#pragma once
// The root of a location scene: the level the level manager finds when it has loaded the scene.
#include "toolkit/levels/Level.h"

namespace Engine {
template <typename T> class TypeBuilder;
}

class LocationLevel : public VorplexTools::Levels::SceneLevel {
public:
    static void Bind(Engine::TypeBuilder<LocationLevel> b);
};
