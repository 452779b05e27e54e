#pragma once
// Finding the SDK's persistent objects by name.
#include <string>

namespace Engine {
class SceneObject;
}

namespace Vorplex::Internal {

// The first root object of that name among the objects kept across loads and the loaded scenes, or
// nullptr (also without a world).
Engine::SceneObject* FindRootObject(const std::string& name);

} // namespace Vorplex::Internal
