/*
 * Turns a runtime type into dotted text, asking the registry first and otherwise demangling the
 * ABI name.
 */
#include "platform/reflection/TypeName.h"

#include "platform/reflection/Reflection.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace Engine {

std::string FullTypeName(std::type_index type) {
    if (const TypeInfo* info = Registry::Get().Find(type)) return info->fullName;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The search resumes at the new dot, so "A::B::C" becomes "A.B::C" and then "A.B.C".
    for (std::size_t p = name.find("::"); p != std::string::npos; p = name.find("::", p))
        name.replace(p, 2, ".");
    return name;
}

} // namespace Engine
