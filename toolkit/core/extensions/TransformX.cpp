/*
 * Collects a transform's direct children into a vector and requests destruction of their scene
 * objects, looping over that separate list rather than the live children.
 */
#include "toolkit/core/extensions/TransformX.h"

namespace VorplexTools {

std::vector<Engine::Transform*> TransformX::GetOnlyChildren(const Engine::Transform& container) {
    std::vector<Engine::Transform*> out;
    const int count = container.ChildCount();
    out.reserve(static_cast<std::size_t>(count));
    // Null children are skipped, so the result can be shorter than ChildCount().
    for (int i = 0; i < count; ++i)
        if (Engine::Transform* child = container.GetChild(i)) out.push_back(child);
    return out;
}

void TransformX::SafeDestroyChildren(const Engine::Transform& container, bool /*forceImmediate*/) {
    for (Engine::Transform* child : GetOnlyChildren(container))
        child->Owner().GetWorld().Destroy(&child->Owner());
}

} // namespace VorplexTools
