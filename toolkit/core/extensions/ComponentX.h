#pragma once
// Copying one component's registered state into another of exactly the same type.
#include "platform/runtime/Component.h"

namespace VorplexTools {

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

} // namespace VorplexTools
