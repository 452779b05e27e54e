#pragma once
// The object that runs the routines watching scene-level loads and unloads. It is made on first use
// in the active scene; a newcomer replaces an older one.
#include "platform/reflection/Binding.h"
#include "toolkit/core/singletons/Singleton.h"

namespace VorplexTools::Levels {

class SceneLoadingRoutineHost : public Singleton<SceneLoadingRoutineHost> {
public:
    static void Bind(Engine::TypeBuilder<SceneLoadingRoutineHost>& b);
};

} // namespace VorplexTools::Levels
