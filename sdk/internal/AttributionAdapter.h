#pragma once
// The SDK's destination for the attribution service, a component on its own persistent object
// (kObjectName) made by the SDK's bootstrap. It sends installs, sessions and watched banners; level
// and design events are not used by attribution and only leave a debug line.
#include "sdk/internal/IAnalyticsManager.h"

#include "platform/runtime/Component.h"
#include "platform/reflection/Binding.h"

namespace Vorplex::Internal::Analytics {

class AttributionAdapter : public Engine::Component, public IAnalyticsManager {
public:
    static constexpr const char* kObjectName = "VorplexAttribution";

    // Starts the attribution service with the platform's app key; without one it stays stopped.
    void Initialize() override;
    void InterstitialShowed(const std::string&, const std::string&, const std::string&,
                            const std::string&) override {}
    void RewardVideoValidated(const std::string&, const std::string&, const std::string&,
                              const std::string&) override {}
    void BannerLoaded(const std::string& impressionData, const std::string& adUnit,
                      const std::string& countryCode, const std::string& networkName) override;
    void InAppPurchaseMade(const std::string&, const std::string&, const std::string&) override {}
    void ApplicationInstalled() override;
    void ApplicationSession() override;
    void SendAttResult(const std::string&) override {}
    void LevelStarted(const std::string& levelName) override;
    void LevelPassed(const std::string& levelName, int score) override;
    void LevelFailed(const std::string& levelName, int score) override;
    void CustomEvent(const std::string& eventName) override;
    void CustomEvent(const std::string& eventName, float eventValue) override;

    static void Bind(Engine::TypeBuilder<AttributionAdapter>& b);

private:
    static void NotUsed(const std::string& what);
};

} // namespace Vorplex::Internal::Analytics
