#pragma once
// Object definitions read from JSON (a scene file's objects, a template's root) and built into a
// scene. Reading creates each component detached from any object and reads its fields into it, so
// every error is found before anything exists in the world; building then only creates objects,
// attaches the components and assigns the references by id. Building opens a creation batch: the
// creation hooks run, by execution order, once the whole tree exists with its references set.
//
// An object definition:
//   {"name": "Station", "id": "station", "tag": "Untagged", "layer": "Default", "active": true,
//    "transform": {"position": [0, 0, 0], "rotation": {"euler": [0, 90, 0]}, "scale": [1, 1, 1]},
//    "components": [{"type": "RiverZone", "enabled": true, "fields": {"_speed": 2}}],
//    "children": [ ... ]}
// Only "name" is required.
//
// A copy of an object template in place of a definition:
//   {"template": "Advertisement", "name": "Ads", "id": "ads", "transform": {...}}
// where every key but "template" is optional and overrides the copy's root (no components or
// children: those belong to the template). References by id reach the copy's root object and its
// components; a component the copy turns out not to have is logged when the file is built.
#include "platform/base/Math.h"
#include "platform/reflection/ValueCodec.h"
#include "platform/runtime/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ObjectTemplate;
class Scene;
class SceneObject;
class SceneReadContext;
struct PendingReference;
class World;
struct TypeInfo;

struct PreparedComponent {
    const TypeInfo* type = nullptr;
    std::unique_ptr<Component> component;
};

struct PreparedObject {
    std::string name;
    std::string id;
    std::string path; // "Root/child", for errors
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0, 0, 0};
    Quaternion rotation = IdentityRotation();
    Vector3 scale{1, 1, 1};
    // A template copy: the template, and which of the keys above the definition sets.
    const ObjectTemplate* instanceOf = nullptr;
    bool nameGiven = false, tagGiven = false, layerGiven = false;
    bool positionGiven = false, rotationGiven = false, scaleGiven = false;
    std::vector<PreparedComponent> components;
    std::vector<std::unique_ptr<PreparedObject>> children;
    SceneObject* built = nullptr;
};

class ObjectTree {
public:
    // Errors go to `ctx`, whose `file` names the source.
    explicit ObjectTree(SceneReadContext& ctx);
    ~ObjectTree();
    ObjectTree(const ObjectTree&) = delete;
    ObjectTree& operator=(const ObjectTree&) = delete;

    // Reads one object definition with its children as a new root. `position` stands for the object
    // in errors when it has no name ("objects[3]").
    bool ReadRoot(const Json& definition, const std::string& position);
    // Checks every reference by id against the objects read. Call once, after the last root.
    bool ResolveReferences();
    // Creates the objects as roots of `scene`, or as children of `parent` when given. Returns the roots.
    // Only for a tree whose reading and resolving succeeded; a tree is built once.
    std::vector<SceneObject*> Build(World& world, Scene& scene, SceneObject* parent = nullptr);

    std::size_t ObjectCount() const { return objectCount_; }
    std::size_t RootCount() const { return roots_.size(); }

private:
    struct Resolved {
        PreparedObject* object = nullptr;
        Component* component = nullptr; // null: the reference is to the scene object
        // A component of a template copy, found once the copy is built (of this type when named).
        bool inCopy = false;
        const TypeInfo* named = nullptr;
    };
    bool ReadObject(const Json& def, PreparedObject& out, const std::string& parentPath,
                    const std::string& position);
    bool ReadTransform(const Json& def, PreparedObject& out);
    bool ReadLayer(const Json& value, PreparedObject& out);
    bool ReadId(const Json& value, PreparedObject& out);
    bool ReadComponents(const Json& list, PreparedObject& out);
    bool ReadComponent(const Json& def, PreparedObject& out);
    bool ReadTemplateCopy(const Json& def, PreparedObject& out);
    void BuildObject(World& world, PreparedObject& p, Scene& scene, SceneObject* parent);
    Component* CopyComponent(const Resolved& r, const PendingReference& ref);

    SceneReadContext& ctx_;
    std::vector<std::unique_ptr<PreparedObject>> roots_;
    std::map<std::string, PreparedObject*> ids_;
    std::vector<Resolved> resolved_;
    std::size_t objectCount_ = 0;
    bool built_ = false;
};

} // namespace Engine
