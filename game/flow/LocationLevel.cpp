/*
 * Binds the location root as a SceneLevel, adding no reflected members.
 */
#include "game/flow/LocationLevel.h"

#include "platform/reflection/Reflection.h"

void LocationLevel::Bind(Engine::TypeBuilder<LocationLevel>& b) {
    b.Base<VorplexTools::Levels::SceneLevel>();
}
