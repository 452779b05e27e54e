/*
 * Init sets the flag that ActivateApp checks, and each accepted activation is logged through
 * AnalyticsService and kept here.
 */
#include "platform/analytics/SocialService.h"

#include "platform/analytics/AnalyticsService.h"

namespace Engine {

SocialService* SocialService::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<SocialService>() : nullptr;
}

void SocialService::Init(const std::string& appId, const std::function<void()>& onDone) {
    appId_ = appId;
    initialized_ = !appId.empty();
    // Called after a failed Init too, so the callback must ask IsInitialized for the outcome.
    if (onDone) onDone();
}

void SocialService::ActivateApp() {
    if (!initialized_) return;
    events_.push_back(AnalyticsService::LogServiceEvent(world_, kServiceName, "activation"));
}

} // namespace Engine
