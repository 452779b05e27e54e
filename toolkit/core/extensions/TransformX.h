#pragma once
// Helpers over a transform's direct children.
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

#include <vector>

namespace VorplexTools {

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

} // namespace VorplexTools
