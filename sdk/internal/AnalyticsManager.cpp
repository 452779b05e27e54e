/*
 * Fans SDK events out to a list of destinations and runs the start-up sequence. An event method
 * wraps its arguments in a lambda, and ForEach runs it on the destinations that Adapters finds
 * present at that moment. Initialize must come before level and custom events, because the
 * analytics service adapter drops those until it has been initialized. The install flag sits in
 * the preference store, so it outlasts the process.
 */
#include "sdk/internal/AnalyticsManager.h"

#include "sdk/internal/AttributionAdapter.h"
#include "sdk/internal/SdkObjects.h"
#include "sdk/internal/VorplexInternal.h"

#include "platform/analytics/SocialService.h"
#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/prefs/Preferences.h"

namespace Vorplex::Internal::Analytics {

// Gathers this class's install flag and the service adapter's two counters; a new preference key
// has to be added here by hand.
const std::vector<std::string>& AnalyticsManager::PreferenceKeys() {
    static const std::vector<std::string> keys = {kInstalledKey, AnalyticsServiceAdapter::kFirstLaunchKey,
                                                  AnalyticsServiceAdapter::kSessionCountKey};
    return keys;
}

// The slot points at a member of this object, so the manager must stay at one address. Nothing
// here may reach for VorplexInternal, whose registry is still being built when this runs.
AnalyticsManager::AnalyticsManager() {
    Add(service_);
}

void AnalyticsManager::Add(IAnalyticsManager& adapter) {
    _analyticsManagers.push_back({&adapter, {}, false});
}

// Both arguments are the same object: the component side is tracked weakly for its lifetime, the
// interface side takes the calls.
void AnalyticsManager::Add(Engine::Component& adapter, IAnalyticsManager& asAdapter) {
    _analyticsManagers.push_back({&asAdapter, Engine::Weak<Engine::Component>(&adapter), true});
}

std::vector<IAnalyticsManager*> AnalyticsManager::Adapters() const {
    std::vector<IAnalyticsManager*> out;
    // isComponent tells a destroyed component from a plain destination, whose weak handle was
    // never set.
    for (const Slot& s : _analyticsManagers)
        if (!s.isComponent || s.component.Get()) out.push_back(s.adapter);
    return out;
}

// Adapters returns a fresh list, so a destination that calls Add during an event does not disturb
// this loop; the new one joins from the next event.
void AnalyticsManager::ForEach(const std::function<void(IAnalyticsManager&)>& call) const {
    for (IAnalyticsManager* adapter : Adapters())
        call(*adapter);
}

void AnalyticsManager::Initialize() {
    // The attribution component has to be in the list before the loop below, or it would miss its
    // own Initialize. Each run appends a slot, so this belongs to start-up, once per manager.
    if (Engine::SceneObject* host = FindRootObject(AttributionAdapter::kObjectName))
        if (auto* attribution = host->GetComponent<AttributionAdapter>()) Add(*attribution, *attribution);
    ForEach([](IAnalyticsManager& a) { a.Initialize(); });
    // A missing key reads as 0, so a first start reports the install and stores 1; later starts
    // read 1 and skip it.
    if (Engine::Preferences::GetInt(kInstalledKey, 0) != 1) {
        ApplicationInstalled();
        Engine::Preferences::SetInt(kInstalledKey, 1);
    }
    ApplicationSession();
    ActivateSocial();
}

void AnalyticsManager::ActivateSocial() {
    Engine::SocialService* social = Engine::SocialService::Current();
    if (!social) return;
    if (social->IsInitialized()) {
        social->ActivateApp();
        return;
    }
    const GameInfos* config = VorplexInternal::ConfigurationObject();
    // The callback carries no result, so it asks the service again whether initialization worked.
    // Without a configuration Init still runs, with an empty id.
    social->Init(config ? config->SocialAppId() : std::string(), [social] {
        if (social->IsInitialized())
            social->ActivateApp();
        else
            Engine::Debug::Log("Failed to initialize the social SDK");
    });
}

// The analytics service and attribution adapters both leave this and RewardVideoValidated empty;
// of the ad events they act on BannerLoaded.
void AnalyticsManager::InterstitialShowed(const std::string& impressionData, const std::string& adUnit,
                                          const std::string& countryCode, const std::string& networkName) {
    ForEach([&](IAnalyticsManager& a) {
        a.InterstitialShowed(impressionData, adUnit, countryCode, networkName);
    });
}

void AnalyticsManager::RewardVideoValidated(const std::string& impressionData, const std::string& adUnit,
                                            const std::string& countryCode, const std::string& networkName) {
    ForEach([&](IAnalyticsManager& a) {
        a.RewardVideoValidated(impressionData, adUnit, countryCode, networkName);
    });
}

void AnalyticsManager::BannerLoaded(const std::string& impressionData, const std::string& adUnit,
                                    const std::string& countryCode, const std::string& networkName) {
    ForEach([&](IAnalyticsManager& a) { a.BannerLoaded(impressionData, adUnit, countryCode, networkName); });
}

void AnalyticsManager::InAppPurchaseMade(const std::string& item, const std::string& currency,
                                         const std::string& value) {
    ForEach([&](IAnalyticsManager& a) { a.InAppPurchaseMade(item, currency, value); });
}

// Has no once-only check of its own; that check is in Initialize, so a direct call reaches the
// destinations again.
void AnalyticsManager::ApplicationInstalled() {
    ForEach([](IAnalyticsManager& a) { a.ApplicationInstalled(); });
}

void AnalyticsManager::ApplicationSession() {
    ForEach([](IAnalyticsManager& a) { a.ApplicationSession(); });
}

void AnalyticsManager::SendAttResult(const std::string& eventName) {
    ForEach([&](IAnalyticsManager& a) { a.SendAttResult(eventName); });
}

void AnalyticsManager::LevelStarted(const std::string& levelName) {
    ForEach([&](IAnalyticsManager& a) { a.LevelStarted(levelName); });
}

void AnalyticsManager::LevelPassed(const std::string& levelName, int score) {
    ForEach([&](IAnalyticsManager& a) { a.LevelPassed(levelName, score); });
}

void AnalyticsManager::LevelFailed(const std::string& levelName, int score) {
    ForEach([&](IAnalyticsManager& a) { a.LevelFailed(levelName, score); });
}

void AnalyticsManager::CustomEvent(const std::string& eventName) {
    ForEach([&](IAnalyticsManager& a) { a.CustomEvent(eventName); });
}

void AnalyticsManager::CustomEvent(const std::string& eventName, float eventValue) {
    ForEach([&](IAnalyticsManager& a) { a.CustomEvent(eventName, eventValue); });
}

} // namespace Vorplex::Internal::Analytics
