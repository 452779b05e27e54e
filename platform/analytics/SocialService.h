#pragma once
// The social SDK of a world: a local stand-in for the outside SDK that the publisher SDK activates
// at start. It initialises with an application id and logs each activation to the analytics log
// with "service": "social".
#include "platform/analytics/AnalyticsEvent.h"
#include "platform/runtime/World.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class SocialService : public WorldSystem {
public:
    static constexpr const char* kServiceName = "social";

    explicit SocialService(World& world) : world_(world) {}

    // The service of the current world, or nullptr.
    static SocialService* Current();

    // Initialises with the application id (an empty one fails), then calls `onDone` at once.
    void Init(const std::string& appId, const std::function<void()>& onDone);
    bool IsInitialized() const { return initialized_; }
    const std::string& AppId() const { return appId_; }

    // Reports that the application was activated; ignored before a successful Init.
    void ActivateApp();

    const std::vector<ServiceEvent>& Events() const { return events_; }

private:
    World& world_;
    bool initialized_ = false;
    std::string appId_;
    std::vector<ServiceEvent> events_;
};

} // namespace Engine
