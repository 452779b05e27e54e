/*
 * Registers the scene load mode with the type registry, filling its values through Bind.
 */
#include "platform/scene/PlatformSceneTypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/scene/SceneOperation.h"

namespace Engine {

void RegisterPlatformSceneTypes(Registry& r) {
    Bind(r.Enum<LoadSceneMode>("LoadSceneMode", "Engine.LoadSceneMode"));
}

} // namespace Engine
