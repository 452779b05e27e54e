#include "platform/scene/PlatformSceneTypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/scene/SceneOperation.h"

namespace Engine {

void RegisterPlatformSceneTypes(Registry& r) {
    r.Enum<LoadSceneMode>("LoadSceneMode", "Engine.LoadSceneMode")
        .Value("Single", LoadSceneMode::Single)
        .Value("Additive", LoadSceneMode::Additive);
}

} // namespace Engine
