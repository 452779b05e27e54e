/*
 * Copies state between components, walks scene-object and transform hierarchies, and writes UI
 * rectangle offsets. The methods keep no state of their own: each works directly on the objects
 * passed in. The templates in the header build on these bodies, as CopyComponent does by adding a
 * component and then handing it to CopyFieldsOf.
 */
#include "toolkit/core/extensions/SceneX.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"

#include <typeinfo>

namespace VorplexTools {

Engine::Component* ComponentX::CopyFieldsOf(Engine::Component& comp, const Engine::Component& other) {
    // typeid compares the dynamic types, so a base and a derived component are refused even when
    // both arrive as Component references.
    if (typeid(comp) != typeid(other)) return nullptr;
    if (&comp == &other) return &comp;
    comp.SetEnabled(other.Enabled());
    const Engine::TypeInfo* type = Engine::Registry::Get().TypeOf(comp);
    // A type without registration has had only its enabled state copied, yet still counts as
    // success.
    if (!type) return &comp;
    auto& source = const_cast<Engine::Component&>(other); // only read
    for (const Engine::FieldInfo* field : type->AllFields()) {
        // A static field is shared by both objects, so there is nothing to copy per instance.
        if (field->isStatic) continue;
        void* to = Engine::FieldAddress(*field, comp);
        const void* from = Engine::FieldAddress(*field, source);
        if (!to || !from || !field->copy) {
            Engine::Debug::LogError("GetCopyOf error");
            continue;
        }
        field->copy(to, from);
    }
    // The fields went past the setters; a rectangle's kept layout must hear of it.
    if (dynamic_cast<Engine::RectTransform*>(&comp)) Engine::RectTransform::LayoutChanged();
    return &comp;
}

void SceneObjectX::SetLayer(Engine::SceneObject& sceneObject, int layer, bool recursively) {
    sceneObject.SetLayer(layer);
    if (!recursively) return;
    // Depth-first: each child gets the layer before its own children do.
    for (const auto& child : sceneObject.Children())
        SetLayer(*child, layer, true);
}

std::vector<Engine::Transform*> TransformX::GetOnlyChildren(const Engine::Transform& container) {
    std::vector<Engine::Transform*> out;
    const int count = container.ChildCount();
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        if (Engine::Transform* child = container.GetChild(i)) out.push_back(child);
    return out;
}

void TransformX::SafeDestroyChildren(const Engine::Transform& container, bool /*forceImmediate*/) {
    // The loop runs over a separate list of pointers, not over the container's live child list.
    for (Engine::Transform* child : GetOnlyChildren(container))
        child->Owner().GetWorld().Destroy(&child->Owner());
}

void UiRectX::SetLeft(Engine::RectTransform& rect, float left) {
    rect.SetOffsetMin({left, rect.OffsetMin().y});
}

void UiRectX::SetRight(Engine::RectTransform& rect, float right) {
    // The offset is measured from the upper-right anchor, so an inset of 10 is stored as -10; y is
    // written back unchanged.
    rect.SetOffsetMax({-right, rect.OffsetMax().y});
}

void UiRectX::SetTop(Engine::RectTransform& rect, float top) {
    rect.SetOffsetMax({rect.OffsetMax().x, -top});
}

void UiRectX::SetBottom(Engine::RectTransform& rect, float bottom) {
    rect.SetOffsetMin({rect.OffsetMin().x, bottom});
}

} // namespace VorplexTools
