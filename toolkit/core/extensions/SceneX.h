#pragma once
// Scene objects and what hangs off them: destroying through a handle, component copies, layers
// and lookups down a hierarchy, a transform's children, UI rectangle insets and collision contacts.
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"

#include <concepts>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace VorplexTools {

// Destroying through a handle that is cleared in the same statement: `obj = ObjectX::SafeDestroy(obj)`.
class ObjectX {
public:
    // Destroys the object at the end of the frame (always deferred, whatever `forceImmediate`) and
    // returns nullptr.
    template <typename T> static T* SafeDestroy(T* obj, bool forceImmediate = false) {
        (void)forceImmediate;
        if (Engine::Exists(obj))
            if (Engine::World* world = Engine::World::Current()) world->Destroy(obj);
        return nullptr;
    }
};

// Copying one component's registered state into another of exactly the same type.
class ComponentX {
public:
    // When `comp` and `other` are of exactly the same type: copies the writable property (enabled)
    // and then every registered field of the type, its bases' included, from `other` into `comp`, and
    // returns `comp`. A field that cannot be copied logs "GetCopyOf error" and the copy goes on.
    // Different types: copies nothing and returns nullptr.
    static Engine::Component* CopyFieldsOf(Engine::Component& comp, const Engine::Component& other);

    template <typename T> static T* CopyFieldsOf(T& comp, const T& other) {
        return static_cast<T*>(CopyFieldsOf(static_cast<Engine::Component&>(comp),
                                            static_cast<const Engine::Component&>(other)));
    }
};

// Scene-object helpers: layers down a hierarchy, get-or-add, component copies, nearest of a type.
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

// Helpers over a transform's direct children.
class TransformX {
public:
    // The direct children, in order.
    static std::vector<Engine::Transform*> GetOnlyChildren(const Engine::Transform& container);

    // The component T of each direct child that carries one, in order.
    template <typename T> static std::vector<T*> GetOnlyChildrenOfType(const Engine::Transform& container) {
        std::vector<T*> out;
        for (Engine::Transform* child : GetOnlyChildren(container))
            if (T* c = child->Owner().GetComponent<T>()) out.push_back(c);
        return out;
    }

    // Destroys the scene object of each direct child (at the end of the frame: destruction is always
    // deferred, so `forceImmediate` changes nothing).
    static void SafeDestroyChildren(const Engine::Transform& container, bool forceImmediate = false);
    template <typename T>
    static void SafeDestroyChildrenOfType(const Engine::Transform& container, bool forceImmediate = false) {
        (void)forceImmediate;
        for (T* c : GetOnlyChildrenOfType<T>(container))
            c->GetWorld().Destroy(&c->Owner());
    }
};

// Insets of a UI rectangle from the edges of its anchors, as a layout panel shows them.
class UiRectX {
public:
    // Lower-left offset x = left.
    static void SetLeft(Engine::RectTransform& rect, float left);
    // Upper-right offset x = -right.
    static void SetRight(Engine::RectTransform& rect, float right);
    // Upper-right offset y = -top.
    static void SetTop(Engine::RectTransform& rect, float top);
    // Lower-left offset y = bottom.
    static void SetBottom(Engine::RectTransform& rect, float bottom);
};

// Averages over the contacts of a collision: any record whose `contacts` range holds items with a
// `point` and a `normal` (the physics layer's collision report).
template <typename C>
concept CollisionWithContacts = requires(const C& c) {
    { c.contacts.begin()->point } -> std::convertible_to<Engine::Vector3>;
    { c.contacts.begin()->normal } -> std::convertible_to<Engine::Vector3>;
};

class CollisionX {
public:
    // The mean of the contact normals, normalised. Throws std::invalid_argument without a contact.
    template <CollisionWithContacts C> static Engine::Vector3 GetAverageNormal(const C& collision) {
        const Engine::Vector3 mean = Mean(
            collision, [](const auto& c) { return Engine::Vector3(c.normal); }, "GetAverageNormal");
        const float length = glm::length(mean);
        return length > 0 ? mean / length : mean;
    }

    // The mean of the contact points. Throws std::invalid_argument without a contact.
    template <CollisionWithContacts C> static Engine::Vector3 GetAverageCenter(const C& collision) {
        return Mean(
            collision, [](const auto& c) { return Engine::Vector3(c.point); }, "GetAverageCenter");
    }

private:
    template <CollisionWithContacts C, typename Of>
    static Engine::Vector3 Mean(const C& collision, Of of, const char* caller) {
        Engine::Vector3 sum{0, 0, 0};
        int count = 0;
        for (const auto& contact : collision.contacts) {
            sum += of(contact);
            ++count;
        }
        if (count == 0)
            throw std::invalid_argument(std::string(caller) + " of a collision without a contact");
        return sum / static_cast<float>(count);
    }
};

} // namespace VorplexTools
