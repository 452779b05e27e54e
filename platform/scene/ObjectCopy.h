#pragma once
// Copies of live scene objects: the object and its descendants with their names, tags, layers,
// activity, local placement and components, each component made afresh from its registered type with
// its registered fields copied. References that point inside the copied tree are turned to the
// copy's own objects; those that point outside keep their target. The copy's creation hooks run, by
// execution order, once the whole tree exists (on an active copy; an inactive one wakes when
// activated).
#include <map>

namespace Engine {

class Object;
class Scene;
class SceneObject;

struct ObjectCopy {
    SceneObject* root = nullptr;
    // Each copied object and component of the original tree, and its copy.
    std::map<const Object*, Object*> counterparts;

    // The copy of an object or component of the original tree; nullptr when it was not copied.
    template <typename T> T* Of(const T* original) const {
        auto it = counterparts.find(original);
        return it == counterparts.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
};

// Copies `original` as a child of `parent` (keeping local values), or as a root of `scene` when
// `parent` is null. A component whose type is not registered, or cannot be made, is left out with an
// error in the log naming it.
ObjectCopy CopyObject(const SceneObject& original, SceneObject* parent, Scene& scene);

} // namespace Engine
