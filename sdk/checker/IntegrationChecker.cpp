/*
 * Describes the checker singleton to the reflection system: its base type, the attribute that sets
 * its lifetime, duplicate and creation modes, and the panel reference.
 */
#include "sdk/checker/IntegrationChecker.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools::QuarnManager {

void IntegrationChecker::Bind(Engine::TypeBuilder<IntegrationChecker>& b) {
    b.Base<Singleton<IntegrationChecker>>()
        .Attribute(SingletonAttribute(DontDestroyOnLoadMode::Disable, MultipleInstanceMode::Ignore,
                                      AutoCreateMode::Disable, DestroyMode::Component))
        .Field("checkerPanel", &IntegrationChecker::checkerPanel);
}

} // namespace VorplexTools::QuarnManager
