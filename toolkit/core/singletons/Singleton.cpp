/*
 * Pairs each value of the singleton policy enums with a text name for reflection. The Bind
 * overloads are picked by the builder's enum type, and RegisterToolkitSingletonsTypes calls them
 * while registering the enums.
 */
#include "toolkit/core/singletons/Singleton.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools {

void Bind(Engine::TypeBuilder<DontDestroyOnLoadMode>& b) {
    b.Value("Enable", DontDestroyOnLoadMode::Enable).Value("Disable", DontDestroyOnLoadMode::Disable);
}

void Bind(Engine::TypeBuilder<MultipleInstanceMode>& b) {
    b.Value("Replace", MultipleInstanceMode::Replace).Value("Ignore", MultipleInstanceMode::Ignore);
}

void Bind(Engine::TypeBuilder<AutoCreateMode>& b) {
    b.Value("Enable", AutoCreateMode::Enable).Value("Disable", AutoCreateMode::Disable);
}

void Bind(Engine::TypeBuilder<DestroyMode>& b) {
    b.Value("Component", DestroyMode::Component).Value("SceneObject", DestroyMode::SceneObject);
}

} // namespace VorplexTools
