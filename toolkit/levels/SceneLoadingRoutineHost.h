#pragma once
// The object that runs the routines watching scene-level loads and unloads. It is made on first use
// in the active scene; a newcomer replaces an older one.
#include "toolkit/core/singletons/Singleton.h"

namespace VorplexTools::Levels {

class SceneLoadingRoutineHost : public Singleton<SceneLoadingRoutineHost> {};

} // namespace VorplexTools::Levels
