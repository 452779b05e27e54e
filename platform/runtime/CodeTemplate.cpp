/*
 * Creates the root under the template's name, then lets the builder, if one is set, fill it.
 */
#include "platform/runtime/CodeTemplate.h"

#include "platform/runtime/World.h"

namespace Engine {

SceneObject* CodeTemplate::Build(Scene& scene, SceneObject* parent) const {
    SceneObject* root = scene.GetWorld().CreateObject(Name(), parent, &scene);
    if (build_) build_(*root);
    return root;
}

} // namespace Engine
