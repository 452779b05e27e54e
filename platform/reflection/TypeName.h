#pragma once
// A type's full name with namespaces joined by dots ("VorplexTools.Menus.MenuManager"): the
// registered full name when the type is registered, else the compiler's name made dotted.
#include <string>
#include <typeindex>

namespace Engine {

std::string FullTypeName(std::type_index type);

} // namespace Engine
