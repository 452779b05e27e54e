/*
 * Looks a root object up by name, searching the persistent scene before the loaded ones, so a kept
 * object wins over a namesake in a loaded scene.
 */
#include "sdk/internal/SdkObjects.h"

#include "platform/runtime/World.h"

namespace Vorplex::Internal {

Engine::SceneObject* FindRootObject(const std::string& name) {
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    if (Engine::SceneObject* found = world->PersistentScene().FindRoot(name)) return found;
    for (Engine::Scene* scene : world->LoadedScenes())
        if (Engine::SceneObject* found = scene->FindRoot(name)) return found;
    return nullptr;
}

} // namespace Vorplex::Internal
