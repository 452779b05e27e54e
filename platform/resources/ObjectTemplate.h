#pragma once
// Object templates: a stored object tree from which copies are spawned. A template builds its tree
// under a given parent (or as a root of a given scene) inside a creation batch, so the copy's
// creation hooks run by execution order once the whole tree exists.
#include "platform/base/Math.h"

#include <string>

namespace Engine {

class Scene;
class SceneObject;

class ObjectTemplate {
public:
    virtual ~ObjectTemplate() = default;
    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // Builds one copy: a new root object in `scene` (parent null) or a child of `parent`.
    virtual SceneObject* Build(Scene& scene, SceneObject* parent) const = 0;

private:
    std::string name_;
};

} // namespace Engine
