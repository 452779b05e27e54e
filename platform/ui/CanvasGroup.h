#pragma once
// A canvas group: an alpha multiplied into every graphic below it, and switches that make the
// elements below it non-interactable or transparent to the pointer. Groups nest: each one counts
// unless a group below it ignores its parents.
#include "platform/reflection/Binding.h"
#include "platform/ui/UIBehaviour.h"

namespace Engine {

class SceneObject;

class CanvasGroup : public UIBehaviour {
public:
    static void Bind(Engine::TypeBuilder<CanvasGroup>& b);
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }

    // The product of the alphas of the enabled groups on `object` and above it.
    static float GroupAlpha(const SceneObject& object);
    // False when an enabled group on `object` or above it is not interactable.
    static bool AllowsInteraction(const SceneObject& object);
    // False when an enabled group on `object` or above it lets the pointer through.
    static bool BlocksRaycasts(const SceneObject& object);
};

} // namespace Engine
