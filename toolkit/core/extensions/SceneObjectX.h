#pragma once
// Scene-object helpers: layers down a hierarchy, get-or-add, component copies, nearest of a type.
#include "toolkit/core/extensions/ComponentX.h"

#include "platform/base/Math.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

#include <limits>

namespace VorplexTools {

class SceneObjectX {
public:
    // Sets the object's layer and, when `recursively`, that of all its descendants.
    static void SetLayer(Engine::SceneObject& sceneObject, int layer, bool recursively);

    template <typename T> static T* GetOrAddComponent(Engine::SceneObject& sceneObject) {
        if (T* found = sceneObject.GetComponent<T>()) return found;
        return sceneObject.AddComponent<T>();
    }

    // A new component T on the object, with the registered state of `componentToCopy`.
    template <typename T>
    static T* CopyComponent(Engine::SceneObject& sceneObject, const T& componentToCopy) {
        T* copy = sceneObject.AddComponent<T>();
        ComponentX::CopyFieldsOf(*copy, componentToCopy);
        return copy;
    }

    // Among the active objects' components T, the one nearest to `center` (the first found wins
    // ties); nullptr when there is none.
    template <typename T> static T* FindClosestObjectsOfType(Engine::Vector3 center) {
        Engine::World* world = Engine::World::Current();
        if (!world) return nullptr;
        T* closest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (T* candidate : world->FindAll<T>()) {
            const Engine::Vector3 offset = candidate->GetTransform().Position() - center;
            const float distance = glm::dot(offset, offset);
            if (distance < best) {
                best = distance;
                closest = candidate;
            }
        }
        return closest;
    }
};

} // namespace VorplexTools
