/*
 * Registers the routine host as a singleton that is created on demand, does not persist across
 * scene loads and gives way to a newer instance.
 */
#include "toolkit/levels/SceneLoadingRoutineHost.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools::Levels {

void SceneLoadingRoutineHost::Bind(Engine::TypeBuilder<SceneLoadingRoutineHost>& b) {
    b.Base<Singleton<SceneLoadingRoutineHost>>().Attribute(
        SingletonAttribute(DontDestroyOnLoadMode::Disable, MultipleInstanceMode::Replace,
                           AutoCreateMode::Enable, DestroyMode::SceneObject));
}

} // namespace VorplexTools::Levels
