/*
 * Reads the three kinds of reference that JSON data can hold and reports malformed ones at the
 * current object and field path. References to templates and data assets are loaded from the store
 * and assigned at once, with a shared list of names in progress to stop cycles. References to
 * scene objects are only checked for shape and queued with their place, because the target may not
 * have been read yet; ObjectTree matches and assigns them later. IsOfType and WantedTypeName serve
 * both ways with type tests and names for messages.
 */
#include "platform/scene/SceneReadContext.h"

#include "platform/reflection/Reflection.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/scene/JsonTemplate.h"

#include <algorithm>

namespace Engine {

namespace {
// Resources being read through a reference, innermost last: a name met again is a cycle, which
// would otherwise recurse until the stack runs out.
std::vector<std::string>& ResourcesInProgress() {
    // One list for the whole program, so a nested load that uses another context still sees the
    // names opened further out.
    static std::vector<std::string> names;
    return names;
}

// Lists a name for as long as the guard lives. Guards are destroyed in reverse order of creation,
// so removing the last entry removes the guard's own, on early returns too.
struct InProgress {
    explicit InProgress(std::string key) { ResourcesInProgress().push_back(std::move(key)); }
    ~InProgress() { ResourcesInProgress().pop_back(); }
    // Has to be asked before the guard for the same key is made, or the key would find itself.
    static bool Contains(const std::string& key) {
        auto& n = ResourcesInProgress();
        return std::find(n.begin(), n.end(), key) != n.end();
    }
};
} // namespace

// Tells whether an object can go into a field of the wanted type. The base types are tested
// directly, the others through the cast registered for them.
bool IsOfType(Object& object, std::type_index wanted) {
    if (wanted == typeid(Object)) return true;
    if (wanted == typeid(SceneObject)) return dynamic_cast<SceneObject*>(&object) != nullptr;
    if (wanted == typeid(Component)) return dynamic_cast<Component*>(&object) != nullptr;
    if (wanted == typeid(DataAsset)) return dynamic_cast<DataAsset*>(&object) != nullptr;
    const TypeInfo* info = Registry::Get().Find(wanted);
    // Without a registered cast there is nothing to test with, and the object counts as fitting.
    if (!info || !info->castFromObject) return true;
    return info->castFromObject(&object) != nullptr;
}

std::string WantedTypeName(std::type_index wanted) {
    if (wanted == typeid(SceneObject)) return "SceneObject";
    if (wanted == typeid(Component)) return "Component";
    if (wanted == typeid(DataAsset)) return "DataAsset";
    if (const TypeInfo* info = Registry::Get().Find(wanted)) return info->name;
    // The last resort is the compiler's own spelling, which differs between compilers; the result
    // is meant for messages, not for comparing.
    return wanted.name();
}

// Files a component names (a model, say) are looked up in the store's assets folder.
SceneReadContext::SceneReadContext(ResourceStore* store) : store_(store) {
    // Without a store the folder is left alone, and references to templates and assets are refused
    // further down.
    if (store_) assets = store_->Root().string();
}

// Reports an error at a place saved earlier instead of the current one, by swapping the object
// path in for the length of the call. The parameters hide the members of the same name, hence the
// explicit "this".
void SceneReadContext::ErrorAt(const std::string& objectPath, const std::string& fieldPath,
                               const std::string& message) {
    const std::string savedPath = this->objectPath;
    this->objectPath = objectPath;
    if (fieldPath.empty()) {
        Error(message);
    } else {
        FieldScope scope(*this, fieldPath);
        Error(message);
    }
    this->objectPath = savedPath;
}

// Takes the name out of a reference with exactly one member: {"asset": "Lamp"} gives "Lamp", and a
// second member is refused. Callers deal with null beforehand, and name is written only on
// success.
bool SceneReadContext::ReferenceName(const Json& value, const char* key, const std::string& form,
                                     std::string& name) {
    if (!value.is_object() || !value.contains(key)) {
        Error("expected " + form + " or null, found " + JsonKindName(value));
        return false;
    }
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it.key() != key) {
            Error("unknown member \"" + it.key() + "\" of a reference (expected " + form + ")");
            return false;
        }
    // Reading a constant object by key requires the key to exist, which the first check
    // guarantees.
    const Json& n = value[key];
    if (!n.is_string() || n.get<std::string>().empty()) {
        Error(std::string("the \"") + key + "\" of a reference must be a name, found " + JsonKindName(n));
        return false;
    }
    name = n.get<std::string>();
    return true;
}

// A null is assigned immediately; anything else is kept until the objects are known. True
// therefore means well formed, not that the target exists.
bool SceneReadContext::ReadObjectReference(const Json& value, std::type_index wanted,
                                           std::function<void(Object*)> assign) {
    if (value.is_null()) {
        assign(nullptr);
        return true;
    }
    static const std::string form = "{\"ref\": \"<id>\"} (with \"component\": \"<Type>\" for a component)";
    if (!value.is_object() || !value.contains("ref")) {
        Error("expected " + form + " or null, found " + JsonKindName(value));
        return false;
    }
    PendingReference ref;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const bool isRef = it.key() == "ref";
        if (!isRef && it.key() != "component") {
            Error("unknown member \"" + it.key() + "\" of a reference (expected " + form + ")");
            return false;
        }
        // Refusing empty text here lets an empty component in the queued reference mean that none
        // was given, which ResolveReferences relies on.
        if (!it.value().is_string() || it.value().get<std::string>().empty()) {
            Error("the \"" + it.key() + "\" of a reference must be a name, found " +
                  JsonKindName(it.value()));
            return false;
        }
        (isRef ? ref.id : ref.component) = it.value().get<std::string>();
    }
    // Comes after the members are read so that the message can name the id.
    if (!acceptObjectReferences_) {
        Error("a reference to the scene object \"" + ref.id +
              "\" cannot be resolved here (only scene and template files "
              "hold objects)");
        return false;
    }
    ref.wanted = wanted;
    ref.assign = std::move(assign);
    // Both paths are copied now because the scopes that form them close as the read returns.
    ref.objectPath = objectPath;
    ref.fieldPath = FieldPath();
    pending_.push_back(std::move(ref));
    return true;
}

// Loads the template during the call and hands it to assign before returning; on failure assign is
// not called.
bool SceneReadContext::ReadTemplateReference(const Json& value,
                                             std::function<void(const ObjectTemplate*)> assign) {
    if (value.is_null()) {
        assign(nullptr);
        return true;
    }
    std::string name;
    if (!ReferenceName(value, "template", "{\"template\": \"<name>\"}", name)) return false;
    if (!store_) {
        Error("object templates cannot be resolved here");
        return false;
    }
    // The prefix keeps a template and a data asset of the same name from being taken for a cycle.
    const std::string key = "template:" + name;
    if (InProgress::Contains(key)) {
        Error("the object template \"" + name + "\" refers to itself");
        return false;
    }
    // Must stay alive during the load: if template A refers to B and B to A, the list holds both
    // names when A is met again, and the inner reference fails instead of recursing.
    InProgress guard(key);
    std::string error;
    const ObjectTemplate* t = store_->LoadTemplate(name, &error);
    if (!t) {
        // The store's error text separates the cases: empty means that nothing was found, filled
        // means that it was found but could not be read.
        Error(error.empty() ? "no object template named \"" + name + "\" (" +
                                  TemplatePath(store_->Root(), name).string() + ")"
                            : "object template \"" + name + "\" is malformed: " + error);
        return false;
    }
    assign(t);
    return true;
}

bool SceneReadContext::ReadAssetReference(const Json& value, std::type_index wanted,
                                          std::function<void(DataAsset*)> assign) {
    if (value.is_null()) {
        assign(nullptr);
        return true;
    }
    std::string name;
    if (!ReferenceName(value, "asset", "{\"asset\": \"<name>\"}", name)) return false;
    if (!store_) {
        Error("data assets cannot be resolved here");
        return false;
    }
    const std::string key = "asset:" + name;
    if (InProgress::Contains(key)) {
        Error("the data asset \"" + name + "\" refers to itself");
        return false;
    }
    InProgress guard(key);
    std::string error;
    DataAsset* asset = store_->LoadAsset(name, &error);
    if (!asset) {
        Error(error.empty()
                  ? "no data asset named \"" + name + "\" (" + store_->ResourcePath(name).string() + ")"
                  : "data asset \"" + name + "\" is malformed: " + error);
        return false;
    }
    // Possible only after loading, since the reference gives a name and no type. An asset of the
    // wrong type is reported and never assigned.
    if (!IsOfType(*asset, wanted)) {
        const TypeInfo* actual = Registry::Get().TypeOf(*asset);
        Error("the data asset \"" + name + "\" is a " + (actual ? actual->name : std::string("data asset")) +
              ", not a " + WantedTypeName(wanted));
        return false;
    }
    assign(asset);
    return true;
}

} // namespace Engine
