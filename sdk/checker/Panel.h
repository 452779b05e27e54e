#pragma once
// The integration checker's panel: while shown, it lists how the publisher SDK and the outside
// services are set up on this device. The analytics secret key is never shown whole: a key longer
// than eight characters shows its last four, a shorter one none.
#include "sdk/checker/CheckerRows.h"

#include "platform/runtime/Component.h"

namespace VorplexTools::QuarnManager::IntegrationCheckers {

class Panel : public Engine::Component {
public:
    Engine::Weak<Title> defaultTitle;
    Engine::Weak<Info> defaultInfo;
    bool isActivated = false;
    // Height of one row, in the panel's units; rows stack down from the model rows' place.
    float rowHeight = 56;

    bool IsActivated() const { return isActivated; }
    void SetActive(bool _value);

    static std::string MaskSecret(const std::string& key);
    // "SL", "Live", "Killed", or the number.
    static std::string GameStateName(int state);

    static void Bind(Engine::TypeBuilder<Panel>& b);

private:
    void Fill();
    void Layout();
};

} // namespace VorplexTools::QuarnManager::IntegrationCheckers
