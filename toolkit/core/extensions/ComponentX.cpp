/*
 * Copies state between two components by walking the field list the reflection registry holds for
 * their type.
 */
#include "toolkit/core/extensions/ComponentX.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"

#include <typeinfo>

namespace VorplexTools {

Engine::Component* ComponentX::CopyFieldsOf(Engine::Component& comp, const Engine::Component& other) {
    // typeid looks at the run-time type, so two different components passed as plain Component
    // references are still told apart.
    if (typeid(comp) != typeid(other)) return nullptr;
    if (&comp == &other) return &comp;
    comp.SetEnabled(other.Enabled());
    const Engine::TypeInfo* type = Engine::Registry::Get().TypeOf(comp);
    // A type the registry does not know still returns comp, with just the enabled flag copied.
    if (!type) return &comp;
    auto& source = const_cast<Engine::Component&>(other); // only read
    for (const Engine::FieldInfo* field : type->AllFields()) {
        // Both components share a static field, so there is nothing to copy.
        if (field->isStatic) continue;
        void* to = Engine::FieldAddress(*field, comp);
        const void* from = Engine::FieldAddress(*field, source);
        if (!to || !from || !field->copy) {
            Engine::Debug::LogError("GetCopyOf error");
            continue;
        }
        field->copy(to, from);
    }
    return &comp;
}

} // namespace VorplexTools
