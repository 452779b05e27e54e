#pragma once
// A datastore: a data asset holding a list of elements, looked up by identifier or by name.
#include "toolkit/core/datastores/Element.h"

#include "platform/resources/DataAsset.h"

#include <string>
#include <type_traits>
#include <vector>

namespace VorplexTools {

class StoreBase : public Engine::DataAsset {
public:
    virtual void Initialize() {}
};

template <typename T>
requires std::is_base_of_v<Element, T>
class Store : public StoreBase {
public:
    // Persisted: references to element assets (the resource store owns them).
    std::vector<T*> elements;

    const std::vector<T*>& Elements() const { return elements; }

    T* GetElementByGuid(const std::string& guid) const {
        for (T* e : elements)
            if (e && e->Guid() == guid) return e;
        return nullptr;
    }
    T* GetElementByName(const std::string& name) const {
        for (T* e : elements)
            if (e && e->Name() == name) return e;
        return nullptr;
    }

    void Initialize() override {
        for (T* e : elements)
            if (e) e->Initialize();
    }
};

} // namespace VorplexTools
