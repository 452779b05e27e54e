#pragma once
// The read context of scene, template and data-asset files. It resolves the references a field can
// hold:
//
//   {"ref": "<id>"}                          a scene object of the same file, by id
//   {"ref": "<id>", "component": "<Type>"}   a component of that object
//   {"template": "<name>"}                   an object template of the resource store
//   {"asset": "<name>"}                      a data asset of the resource store
//   null                                     no reference
//
// Templates and data assets are looked up at once. References by id are only collected here: the
// file's objects are not all read yet, so the object tree checks and assigns them afterwards.
#include "platform/reflection/ValueCodec.h"

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

class ResourceStore;

struct PendingReference {
    std::string id;
    std::string component; // a registered component type name, or empty
    std::type_index wanted{typeid(void)};
    std::function<void(Object*)> assign;
    // Where the reference was written, for errors found later.
    std::string objectPath;
    std::string fieldPath;
};

class SceneReadContext : public ReadContext {
public:
    // `store` resolves templates and data assets; without one they are errors.
    explicit SceneReadContext(ResourceStore* store);

    // Scene and template files accept references by id; data-asset files do not.
    void AcceptObjectReferences(bool accept) { acceptObjectReferences_ = accept; }
    std::vector<PendingReference>& Pending() { return pending_; }

    // Records an error at a place noted earlier.
    void ErrorAt(const std::string& objectPath, const std::string& fieldPath, const std::string& message);

    bool ReadObjectReference(const Json& value, std::type_index wanted,
                             std::function<void(Object*)> assign) override;
    bool ReadTemplateReference(const Json& value, std::function<void(const ObjectTemplate*)> assign) override;
    bool ReadAssetReference(const Json& value, std::type_index wanted,
                            std::function<void(DataAsset*)> assign) override;

private:
    // The single string member `key` of a reference object, or an error naming the expected form.
    bool ReferenceName(const Json& value, const char* key, const std::string& form, std::string& name);

    ResourceStore* store_;
    bool acceptObjectReferences_ = false;
    std::vector<PendingReference> pending_;
};

// Whether `object` is of the C++ type `wanted`, through the registry; unknown types pass.
bool IsOfType(Object& object, std::type_index wanted);
// A readable name of a field's wanted type.
std::string WantedTypeName(std::type_index wanted);

} // namespace Engine
