#pragma once
// The SDK's destination for the analytics service: level events become progression events, custom
// events design events, and it counts installs and sessions in the preference store. Level and
// design events reported before Initialize are dropped.
#include "sdk/internal/IAnalyticsManager.h"

namespace Vorplex::Internal::Analytics {

class AnalyticsServiceAdapter : public IAnalyticsManager {
public:
    // Preference keys.
    static constexpr const char* kFirstLaunchKey = "FirstLaunch";
    static constexpr const char* kSessionCountKey = "SessionCount";

    void Initialize() override;
    void InterstitialShowed(const std::string&, const std::string&, const std::string&,
                            const std::string&) override {}
    void RewardVideoValidated(const std::string&, const std::string&, const std::string&,
                              const std::string&) override {}
    void BannerLoaded(const std::string& impressionData, const std::string& adUnit,
                      const std::string& countryCode, const std::string& networkName) override;
    void InAppPurchaseMade(const std::string&, const std::string&, const std::string&) override {}
    // "FirstAppLaunch" once per installation.
    void ApplicationInstalled() override;
    // "AppLaunch" with the number of this start, counted under "SessionCount".
    void ApplicationSession() override;
    void SendAttResult(const std::string&) override {}
    void LevelStarted(const std::string& levelName) override;
    void LevelPassed(const std::string& levelName, int score) override;
    void LevelFailed(const std::string& levelName, int score) override;
    void CustomEvent(const std::string& eventName) override;
    void CustomEvent(const std::string& eventName, float eventValue) override;
};

} // namespace Vorplex::Internal::Analytics
