#pragma once
// The values fields declare they must have (TypeBuilder's AtLeast, Above, AtMost, Required) are
// checked when scene data is read, and a file that breaks one is refused. A component made in code
// never meets the reader: its start checks the same declarations here.
#include <string>

namespace Engine {

class Component;

// Logs one error per broken check ("Level/Zone: ConvertZone._valueRequired: must be 0 or more, not
// -5; <consequence>") and answers whether every check passed.
bool CheckDeclaredFields(Component& component, const std::string& consequence);

} // namespace Engine
