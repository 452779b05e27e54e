#pragma once
// The SDK's internal analytics manager: every event goes to each destination in order, the
// analytics service first, then the attribution service (added by Initialize). Initialize also
// counts the install (once per installation) and the session, and activates the social SDK.
#include "sdk/internal/AnalyticsServiceAdapter.h"
#include "sdk/internal/IAnalyticsManager.h"

#include "platform/runtime/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace Vorplex::Internal::Analytics {

class AnalyticsManager {
public:
    static constexpr const char* kInstalledKey = "AppInstalledEventFired";
    // Every preference key the SDK writes: they describe the installation, not the game's progress.
    static const std::vector<std::string>& PreferenceKeys();

    AnalyticsManager();

    // Appends a destination; a component destination is skipped once it is destroyed.
    void Add(IAnalyticsManager& adapter);
    void Add(Engine::Component& adapter, IAnalyticsManager& asAdapter);
    // The destinations that are still there, in order.
    std::vector<IAnalyticsManager*> Adapters() const;

    void Initialize();

    void InterstitialShowed(const std::string& impressionData, const std::string& adUnit,
                            const std::string& countryCode, const std::string& networkName);
    void RewardVideoValidated(const std::string& impressionData, const std::string& adUnit,
                              const std::string& countryCode, const std::string& networkName);
    void BannerLoaded(const std::string& impressionData, const std::string& adUnit,
                      const std::string& countryCode, const std::string& networkName);
    void InAppPurchaseMade(const std::string& item, const std::string& currency, const std::string& value);
    void ApplicationInstalled();
    void ApplicationSession();
    void SendAttResult(const std::string& eventName);
    void LevelStarted(const std::string& levelName);
    void LevelPassed(const std::string& levelName, int score);
    void LevelFailed(const std::string& levelName, int score);
    void CustomEvent(const std::string& eventName);
    void CustomEvent(const std::string& eventName, float eventValue);

private:
    struct Slot {
        IAnalyticsManager* adapter = nullptr;
        Engine::Weak<Engine::Component> component; // set for component destinations
        bool isComponent = false;
    };
    void ForEach(const std::function<void(IAnalyticsManager&)>& call) const;
    void ActivateSocial();

    AnalyticsServiceAdapter service_;
    std::vector<Slot> _analyticsManagers;
};

} // namespace Vorplex::Internal::Analytics
