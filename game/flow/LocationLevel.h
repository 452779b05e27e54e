#pragma once
// The root of a location scene: the level the level manager finds when it has loaded the scene.
#include "platform/reflection/Binding.h"
#include "toolkit/levels/Level.h"

class LocationLevel : public VorplexTools::Levels::SceneLevel {
public:
    static void Bind(Engine::TypeBuilder<LocationLevel>& b);
};
