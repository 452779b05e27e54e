/*
 * Gives reflection the names of the two load modes, Single and Additive.
 */
#include "platform/scene/SceneOperation.h"

#include "platform/reflection/Reflection.h"

namespace Engine {

void Bind(Engine::TypeBuilder<LoadSceneMode>& b) {
    b.Value("Single", LoadSceneMode::Single).Value("Additive", LoadSceneMode::Additive);
}

} // namespace Engine
