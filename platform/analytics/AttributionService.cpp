/*
 * Start opens or closes the gate that TrackEvent checks; an event that passes is stamped and
 * logged by AnalyticsService, and the entry it returns is kept here.
 */
#include "platform/analytics/AttributionService.h"

#include "platform/analytics/AnalyticsService.h"

namespace Engine {

AttributionService* AttributionService::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<AttributionService>() : nullptr;
}

void AttributionService::Start(const std::string& appKey) {
    // A later call with an empty key stops a running service again; events already recorded stay.
    stopped_ = appKey.empty();
}

void AttributionService::TrackEvent(const std::string& type, const AnalyticsFields& params) {
    if (stopped_) return;
    events_.push_back(AnalyticsService::LogServiceEvent(world_, kServiceName, type, params));
}

} // namespace Engine
