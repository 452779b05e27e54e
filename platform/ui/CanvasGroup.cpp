/*
 * Answers what the enabled groups on an object and its ancestors add up to: one combined alpha and
 * two yes/no switches. The three queries share one walk up the parent chain, which hands each
 * group to a lambda and ends as soon as the lambda answers false. Nothing is cached, so a changed
 * field counts at the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

namespace Engine {

namespace {
// Calls `visit` for every group that counts for `object`, nearest first; stops when it answers false.
template <typename F> void ForEachGroup(const SceneObject& object, F&& visit) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!visit(*g)) return;
            // Only remembered here, so that other groups on the same object still count before the
            // walk ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::GroupAlpha(const SceneObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Clamped again because the public field can be set without SetAlpha: alphas 0.5 and 1.5
        // give 0.5, not 0.75.
        a *= g.alpha < 0 ? 0 : (g.alpha > 1 ? 1 : g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

void CanvasGroup::Bind(Engine::TypeBuilder<CanvasGroup>& b) {
    b.Base<UIBehaviour>()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

} // namespace Engine
