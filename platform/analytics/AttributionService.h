#pragma once
// The attribution service of a world: a local stand-in for the outside service that attributes
// installs and sessions. It is started with an application key, and each event it tracks is recorded
// in memory and appended to the analytics log with "service": "attribution".
#include "platform/analytics/AnalyticsEvent.h"
#include "platform/runtime/World.h"

#include <string>
#include <vector>

namespace Engine {

class AttributionService : public WorldSystem {
public:
    static constexpr const char* kServiceName = "attribution";

    explicit AttributionService(World& world) : world_(world) {}

    // The service of the current world, or nullptr.
    static AttributionService* Current();

    // Starts the service; an empty key leaves it stopped.
    void Start(const std::string& appKey);
    bool IsStopped() const { return stopped_; }

    // Records and logs an event; a stopped service drops it.
    void TrackEvent(const std::string& type, const AnalyticsFields& params = {});

    const std::vector<ServiceEvent>& Events() const { return events_; }

private:
    World& world_;
    bool stopped_ = true;
    std::vector<ServiceEvent> events_;
};

} // namespace Engine
