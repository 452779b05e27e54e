/*
 * Turns the ads controller's steps into log lines and design events, each gated by its own switch;
 * events are dropped when no analytics service is current.
 */
#include "sdk/ads/AdsReport.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/base/Log.h"

namespace VorplexTools::QuarnManager::Advertisements {

void AdsReport::Line(const std::string& line) const {
    if (logLines_) Engine::Debug::Log("[EasyQuarnAdvertisement] " + line);
}

void AdsReport::Estimate(const std::string& id) const {
    if (!sendEvents_) return;
    if (Engine::AnalyticsService* analytics = Engine::AnalyticsService::Current())
        analytics->SendDesignEvent("AdsEstimation:" + id);
}

// Kind "Rewarded", placement "Shop" and step "Show" send AdsEstimation:Rewarded:Show, then
// AdsEstimation:Rewarded:Placement:Shop:Show.
void AdsReport::EstimateStep(const std::string& kind, const std::string& placement,
                             const std::string& step) const {
    Estimate(kind + ":" + step);
    Estimate(kind + ":Placement:" + placement + ":" + step);
}

} // namespace VorplexTools::QuarnManager::Advertisements
