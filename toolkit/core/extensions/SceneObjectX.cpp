/*
 * Assigns a layer to a scene object and, on request, walks down its children depth first, parents
 * before children.
 */
#include "toolkit/core/extensions/SceneObjectX.h"

namespace VorplexTools {

void SceneObjectX::SetLayer(Engine::SceneObject& sceneObject, int layer, bool recursively) {
    sceneObject.SetLayer(layer);
    if (!recursively) return;
    for (const auto& child : sceneObject.Children())
        SetLayer(*child, layer, true);
}

} // namespace VorplexTools
