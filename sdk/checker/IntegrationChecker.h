#pragma once
// The scene singleton that holds the integration checker's panel; the scene binds a control to the
// panel's SetActive.
#include "sdk/checker/Panel.h"

#include "toolkit/core/singletons/Singleton.h"

namespace VorplexTools::QuarnManager {

class IntegrationChecker : public Singleton<IntegrationChecker> {
public:
    Engine::Weak<IntegrationCheckers::Panel> checkerPanel;

    static void Bind(Engine::TypeBuilder<IntegrationChecker>& b);
};

} // namespace VorplexTools::QuarnManager
