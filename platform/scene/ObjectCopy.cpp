/*
 * Duplicates a live object tree in two passes. CopyTree walks the original depth first, creating
 * an object, then its components, then its children, and records each pair in counterparts. Remap
 * runs afterwards and uses that map to redirect references, because a field may refer to an object
 * that is copied later. CopyObject keeps both passes inside one creation batch, so the creation
 * hooks wait until the references are in place.
 */
#include "platform/scene/ObjectCopy.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/reflection/TypeName.h"
#include "platform/runtime/World.h"

namespace Engine {

namespace {

struct Copier {
    World& world;
    Scene& scene;
    ObjectCopy result;
    std::vector<std::pair<const Component*, Component*>> components;

    SceneObject* CopyTree(const SceneObject& from, SceneObject* parent) {
        // Either the parent or the scene is passed, not both: a child takes its place from its
        // parent.
        SceneObject* to = world.CreateObject(from.Name(), parent, parent ? nullptr : &scene);
        result.counterparts[&from] = to;
        to->SetTag(from.Tag());
        to->SetLayer(from.Layer());
        const Transform& source = from.GetTransform();
        Transform& target = to->GetTransform();
        target.SetLocalPosition(source.LocalPosition());
        target.SetLocalRotation(source.LocalRotation());
        target.SetLocalScale(source.LocalScale());
        // Inactive before its components arrive, so none of them wakes.
        if (!from.ActiveSelf()) to->SetActive(false);
        for (const auto& component : from.Components()) {
            if (component->IsDestroyed()) continue;
            const Component& original = *component;
            const TypeInfo* type = Registry::Get().TypeOf(original);
            // The registered type must be the component's exact class; making a base type instead
            // would lose the derived part.
            if (!type || typeid(original) != type->type || !type->createComponent) {
                Debug::LogError("Cannot copy the component " + FullTypeName(typeid(original)) + " of " +
                                from.Path() + ": its type is not registered as one that can be made");
                continue;
            }
            std::unique_ptr<Component> made = type->createComponent();
            Component* copy = made.get();
            // Fields and the enabled state are set before AddComponent, so the component joins its
            // object with its values in place.
            CopyFields(*type, *component, *copy);
            copy->SetEnabled(component->Enabled());
            to->AddComponent(std::move(made), type->type, component->GetExecutionOrder());
            result.counterparts[component.get()] = copy;
            components.emplace_back(component.get(), copy);
        }
        for (const auto& child : from.Children())
            if (!child->IsDestroyed()) CopyTree(*child, to);
        return to;
    }

    static void CopyFields(const TypeInfo& type, const Component& from, Component& to) {
        auto& source = const_cast<Component&>(from); // only read
        for (const FieldInfo* field : type.AllFields()) {
            // A field without a copy function keeps the value the new component was made with.
            if (field->isStatic || !field->copy) continue;
            field->copy(FieldAddress(*field, to), FieldAddress(*field, source));
        }
    }

    // Once the whole tree exists: references into the original tree name the copy's objects.
    void Remap() {
        // A target with no counterpart, null included, comes back unchanged.
        const std::function<Object*(Object*)> map = [this](Object* target) -> Object* {
            auto it = result.counterparts.find(target);
            return it == result.counterparts.end() ? target : it->second;
        };
        for (auto& [from, to] : components) {
            const TypeInfo* type = Registry::Get().TypeOf(*to);
            for (const FieldInfo* field : type->AllFields())
                if (!field->isStatic && field->remap) field->remap(FieldAddress(*field, *to), map);
        }
    }
};

} // namespace

ObjectCopy CopyObject(const SceneObject& original, SceneObject* parent, Scene& scene) {
    World& world = original.GetWorld();
    World::CreationBatch batch(world);
    // When a parent is given, its scene replaces the scene argument.
    Copier copier{world, parent ? *parent->GetScene() : scene, {}, {}};
    copier.result.root = copier.CopyTree(original, parent);
    copier.Remap();
    return std::move(copier.result);
}

} // namespace Engine
