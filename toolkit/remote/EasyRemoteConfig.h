#pragma once
// The remote-settings registry: binds static settings of the program (declared with
// RemoteConfigAttribute in the reflection registry) to remote-configuration keys, fills them when the
// remote configuration arrives, reports what it received, and calls back whoever waits for the fetch.
#include "platform/reflection/Binding.h"
#include "toolkit/core/singletons/Singleton.h"
#include "toolkit/remote/RemoteConfig.h"

#include <functional>
#include <string>
#include <vector>

namespace VorplexTools::EasyRemoteConfigs {

class EasyRemoteConfig : public Singleton<EasyRemoteConfig> {
public:
    static void Bind(Engine::TypeBuilder<EasyRemoteConfig>& b);
    // Where remote values come from; the world's remote-configuration service is the only source.
    enum class Backends { Analytics = 0 };
    static void Bind(Engine::TypeBuilder<Backends>& b);

    bool initializeAtStart = false;
    Backends backend = Backends::Analytics;
    // Use debugRemoteConfigs (key and value) instead of the remote source.
    bool forceDebug = false;
    std::vector<RemoteConfig> remoteConfigs;
    std::vector<std::function<void()>> onRemoteConfigsUpdateds;
    std::vector<RemoteConfig> debugRemoteConfigs;
    std::vector<std::function<void()>> whenRemoteConfigFetched;
    bool isRemoteConfigFetched = false;

    // Registers, then takes the values from the local overrides or starts listening to the source.
    void Initialize();
    // Runs `_action` now when a fetch has completed, else once at the first fetch.
    void WhenRemoteConfigFetched(std::function<void()> _action);
    // Collects every declared remote setting and update callback from the reflection registry, in
    // registration order.
    void RegisterRemoteConfigsAttributes();
    void RemoteConfigFetched();
    // Reads every registered key from the remote configuration and reports it.
    void OnRemoteConfigsUpdatedEvent();

    // The registered setting of `key`, or nullptr.
    RemoteConfig* Find(const std::string& key);

    static const char* BackendName(Backends backend);

protected:
    void Start() override;

private:
    // The service's update notice; ends with this component.
    Engine::Subscription updates_;
};

} // namespace VorplexTools::EasyRemoteConfigs
