/*
 * Sets the contract between AnalyticsManager, which calls these methods on each of its
 * destinations, and the adapters behind them. The event methods are pure virtual, so an adapter
 * has to give even an unused event an empty body or a log line.
 */
#pragma once
// One analytics destination of the SDK (the analytics service, the attribution service): every
// event the SDK reports goes to each destination, which sends what it uses.
#include <string>

namespace Vorplex::Internal::Analytics {

class IAnalyticsManager {
public:
    // Starts false and is left to each implementation to set in Initialize; nothing in this class
    // checks it before an event.
    bool IsInitialized = false;

    virtual ~IAnalyticsManager() = default;

    virtual void Initialize() = 0;
    // All four arguments are strings, so a swapped pair still compiles; keep this order in
    // overrides and callers.
    virtual void InterstitialShowed(const std::string& impressionData, const std::string& adUnit,
                                    const std::string& countryCode, const std::string& networkName) = 0;
    virtual void RewardVideoValidated(const std::string& impressionData, const std::string& adUnit,
                                      const std::string& countryCode, const std::string& networkName) = 0;
    virtual void BannerLoaded(const std::string& impressionData, const std::string& adUnit,
                              const std::string& countryCode, const std::string& networkName) = 0;
    virtual void InAppPurchaseMade(const std::string& item, const std::string& currency,
                                   const std::string& value) = 0;
    // May be called more than once; a destination that must count an install once needs its own
    // guard.
    virtual void ApplicationInstalled() = 0;
    virtual void ApplicationSession() = 0;
    virtual void SendAttResult(const std::string& eventName) = 0;
    virtual void LevelStarted(const std::string& levelName) = 0;
    virtual void LevelPassed(const std::string& levelName, int score) = 0;
    virtual void LevelFailed(const std::string& levelName, int score) = 0;
    virtual void CustomEvent(const std::string& eventName) = 0;
    virtual void CustomEvent(const std::string& eventName, float eventValue) = 0;
};

} // namespace Vorplex::Internal::Analytics
