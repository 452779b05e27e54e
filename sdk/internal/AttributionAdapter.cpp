/*
 * Starts the attribution service from the SDK configuration and passes installs, sessions and
 * banners to it as named events with fields. Tracking calls need a current service but do not look
 * at IsInitialized. Level and custom events end in a log line through NotUsed.
 */
#include "sdk/internal/AttributionAdapter.h"

#include "platform/reflection/Reflection.h"

#include "sdk/internal/VorplexInternal.h"

#include "platform/analytics/AttributionService.h"
#include "platform/base/Log.h"
#include "toolkit/core/device/AppVersion.h"

namespace Vorplex::Internal::Analytics {

using Engine::AnalyticsFields;
using Engine::AttributionService;

void AttributionAdapter::Initialize() {
    const GameInfos* config = VorplexInternal::ConfigurationObject();
    AttributionService* service = AttributionService::Current();
    // Starting needs both the service and the configuration asset; the key is the one for the
    // build's platform.
    if (service && config) service->Start(config->GetConfigurationForCurrentPlatform().AttributionAppKey);
    // Reads the outcome back from the service instead of assuming that Start worked, so the flag
    // is false when there is no service or it reports itself stopped.
    IsInitialized = service && !service->IsStopped();
}

void AttributionAdapter::ApplicationInstalled() {
    if (AttributionService* service = AttributionService::Current())
        service->TrackEvent(
            "install", AnalyticsFields().Add("app_version", VorplexTools::AppVersion::ApplicationVersion()));
}

void AttributionAdapter::ApplicationSession() {
    if (AttributionService* service = AttributionService::Current())
        service->TrackEvent(
            "session", AnalyticsFields().Add("app_version", VorplexTools::AppVersion::ApplicationVersion()));
}

// The banner-loaded event is what attribution receives as "banner_watched".
void AttributionAdapter::BannerLoaded(const std::string& impressionData, const std::string& adUnit,
                                      const std::string& countryCode, const std::string& networkName) {
    AttributionService* service = AttributionService::Current();
    if (!service) return;
    AnalyticsFields params;
    params.Add("placement", "BANNER")
        .Add("ad_unit", adUnit)
        .Add("country_code", countryCode)
        .Add("network_name", networkName);
    // The impression data is passed on unparsed as the revenue field; when it is empty the field
    // is left out altogether, not sent blank.
    if (!impressionData.empty()) params.Add("revenue", impressionData);
    service->TrackEvent("banner_watched", params);
}

// The interface makes the level and custom events pure virtual, so they need bodies here; this
// gives them a shared one. Scores and event values are left out of the line.
void AttributionAdapter::NotUsed(const std::string& what) {
    Engine::Debug::Log("[Attribution] " + what + " is not used by the attribution service");
}

void AttributionAdapter::LevelStarted(const std::string& levelName) {
    NotUsed("LevelStarted " + levelName);
}
void AttributionAdapter::LevelPassed(const std::string& levelName, int) {
    NotUsed("LevelPassed " + levelName);
}
void AttributionAdapter::LevelFailed(const std::string& levelName, int) {
    NotUsed("LevelFailed " + levelName);
}
void AttributionAdapter::CustomEvent(const std::string& eventName) {
    NotUsed("CustomEvent " + eventName);
}
void AttributionAdapter::CustomEvent(const std::string& eventName, float) {
    NotUsed("CustomEvent " + eventName);
}

// Registers no fields: the flag inherited from the interface is worked out at run time by
// Initialize.
void AttributionAdapter::Bind(Engine::TypeBuilder<AttributionAdapter>&) {}

} // namespace Vorplex::Internal::Analytics
