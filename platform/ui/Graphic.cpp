/*
 * Gives drawable elements their rectangle, canvas and final alpha, looked up from the owner object
 * at each call rather than stored.
 */
#include "platform/ui/Graphic.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Of(Owner());
}

Canvas* Graphic::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

float Graphic::EffectiveAlpha() const {
    // Only the group alphas are clamped; `color.a` is used as it is, so 2 under a group of 0.5
    // gives 1.
    return color.a * CanvasGroup::GroupAlpha(Owner());
}

void Graphic::Awake() {
    RectTransform::Of(Owner());
}

void Graphic::Bind(Engine::TypeBuilder<Graphic>& b) {
    b.Base<UIBehaviour>()
        .Abstract()
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace Engine
