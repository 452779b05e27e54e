#pragma once
// Scene wiring for the ads controller: on its first frame it initialises the controller on the
// same object and, when the scene asks for it, arms auto ads.
#include "platform/runtime/Component.h"
#include "platform/reflection/Binding.h"

#include <string>

namespace VorplexTools::QuarnManager {

class AdvertisementStarter : public Engine::Component {
public:
    bool initializeOnStart = true;
    bool autoAds = false;
    std::string autoAdsPlacement = "AutoAds";

    static void Bind(Engine::TypeBuilder<AdvertisementStarter>& b);

protected:
    void Start() override;
};

} // namespace VorplexTools::QuarnManager
