/*
 * Scans the reflection registry for tagged static fields and methods, then fills the fields with
 * text values from local overrides or from the remote-configuration service. Initialize rebuilds
 * the lists before it picks a source, and both sources end in RemoteConfigFetched, which runs the
 * update callbacks and then the actions waiting for a first fetch. With the service as source this
 * repeats on every update notice, and each value received is also sent to analytics when that
 * service exists.
 */
#include "toolkit/remote/EasyRemoteConfig.h"

#include "toolkit/remote/RemoteConfigAttribute.h"

#include "toolkit/core/build/BuildSetting.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/RemoteConfigService.h"
#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"

namespace VorplexTools::EasyRemoteConfigs {

using Engine::Debug;

const char* EasyRemoteConfig::BackendName(Backends backend) {
    switch (backend) {
    case Backends::Analytics:
        return "Analytics";
    }
    // Reached when the stored number matches no enumerator.
    return "Unknown";
}

void EasyRemoteConfig::Start() {
    if (initializeAtStart) Initialize();
}

void EasyRemoteConfig::Initialize() {
    RegisterRemoteConfigsAttributes();
    const std::string count = std::to_string(remoteConfigs.size());
    if (forceDebug) {
        Debug::Log("[EasyRemoteConfig] Initialize on DEBUG with " + count + " remote configs");
        // Overrides match by key and the first match wins; a setting without one keeps its current
        // value. The fetch then counts as complete at once, with no service involved.
        for (RemoteConfig& config : remoteConfigs) {
            for (const RemoteConfig& debug : debugRemoteConfigs) {
                if (debug.key != config.key) continue;
                config.SetValue(debug.value);
                break;
            }
        }
        RemoteConfigFetched();
        return;
    }
    Debug::Log(std::string("[EasyRemoteConfig] Initialize on ") + BackendName(backend) + " with " + count +
               " remote configs");
    if (backend != Backends::Analytics) return;
    Engine::RemoteConfigService* service = Engine::RemoteConfigService::Current();
    // Returning here skips RemoteConfigFetched, so actions already waiting stay queued until a
    // later fetch.
    if (!service) {
        Debug::LogWarning(
            "[EasyRemoteConfig] the world has no remote-configuration service; settings keep their "
            "defaults",
            this);
        return;
    }
    // A service that is ready may have sent its notice before this component subscribed, so its
    // present values are read directly.
    if (service->IsReady()) OnRemoteConfigsUpdatedEvent();
    // A second Initialize must not double every later update.
    updates_.Drop();
    updates_ = service->OnUpdated().Add([this] { OnRemoteConfigsUpdatedEvent(); }, this);
}

void EasyRemoteConfig::WhenRemoteConfigFetched(std::function<void()> _action) {
    if (!_action) return;
    if (isRemoteConfigFetched)
        _action();
    else
        whenRemoteConfigFetched.push_back(std::move(_action));
}

// Clears both lists first, so running it again adds no duplicates. Waiting actions are left alone
// and may therefore be queued before Initialize.
void EasyRemoteConfig::RegisterRemoteConfigsAttributes() {
    remoteConfigs.clear();
    onRemoteConfigsUpdateds.clear();
    for (const auto& type : Engine::Registry::Get().Types()) {
        for (const Engine::FieldInfo& field : type->fields) {
            const auto* attribute = field.GetAttribute<RemoteConfigAttribute>();
            if (!attribute) continue;
            if (!field.isStatic) {
                Debug::LogError("[EasyRemoteConfig] " + type->name + "." + field.name +
                                " is not a static setting; remote key \"" + attribute->key + "\" ignored");
                continue;
            }
            remoteConfigs.emplace_back(attribute->key, attribute->description, field);
        }
        for (const Engine::MethodInfo& method : type->methods) {
            if (!method.GetAttribute<OnRemoteConfigsUpdatedAttribute>()) continue;
            if (!method.isStatic || !method.parameters.empty()) {
                Debug::LogError("[EasyRemoteConfig] " + type->name + "." + method.name +
                                " is not a static operation without arguments; not called on updates");
                continue;
            }
            // The callback keeps the address of the registry's own method entry, which must stay
            // in place for as long as the callback can run. The null instance suits a static
            // method.
            const Engine::MethodInfo* m = &method;
            onRemoteConfigsUpdateds.push_back([m] {
                Engine::Json result;
                std::string error;
                m->invoke(nullptr, {}, result, error);
            });
        }
    }
}

void EasyRemoteConfig::OnRemoteConfigsUpdatedEvent() {
    Engine::RemoteConfigService* service = Engine::RemoteConfigService::Current();
    if (!service) return;
    Engine::AnalyticsService* analytics = Engine::AnalyticsService::Current();
    for (RemoteConfig& config : remoteConfigs) {
        const std::string received = service->GetValue(config.key, config.value);
        // SetValue stores the text even when it does not parse. If "abc" arrives for an Int
        // setting holding 5, the setting stays 5, the warning names both, and the event below ends
        // in "abc".
        if (!config.SetValue(received))
            Debug::LogWarning("[EasyRemoteConfig] " + config.key + ": \"" + received + "\" is not a valid " +
                                  config.type + "; the setting keeps " + config.CurrentValueText(),
                              this);
        if (analytics)
            analytics->SendDesignEvent("EasyRemoteConfig:RemoteConfigs:" + config.key + ":" + config.value);
    }
    if (analytics)
        analytics->SendDesignEvent("EasyRemoteConfig:ABTesting:" + service->AbTestId() + ":" +
                                   service->AbTestVariantId());
    RemoteConfigFetched();
}

void EasyRemoteConfig::RemoteConfigFetched() {
    // Copies: a callback may re-register (and so rebuild the lists) while they run.
    const auto callbacks = onRemoteConfigsUpdateds;
    for (const auto& callback : callbacks)
        if (callback) callback();

    // Set after the update callbacks and before the waiting actions. An action registered by an
    // update callback during the first fetch is queued and still runs below; one registered by a
    // waiting action runs immediately.
    isRemoteConfigFetched = true;
    // Taking the queue out first makes each action run once and keeps the loop clear of changes to
    // the member.
    auto waiting = std::move(whenRemoteConfigFetched);
    whenRemoteConfigFetched.clear();
    for (const auto& action : waiting)
        if (action) action();

    Debug::Log("[EasyRemoteConfig] Remote configs fetched");
    for (const RemoteConfig& config : remoteConfigs)
        Debug::Log("[EasyRemoteConfig] " + config.key + " -> " + config.value);
}

// The pointer refers into the vector, so it is invalid after the next registration; look the key
// up again instead of keeping it. With duplicate keys the first registered is returned.
RemoteConfig* EasyRemoteConfig::Find(const std::string& key) {
    for (RemoteConfig& config : remoteConfigs)
        if (config.key == key) return &config;
    return nullptr;
}

void EasyRemoteConfig::Bind(Engine::TypeBuilder<EasyRemoteConfig::Backends>& b) {
    b.Value("Analytics", EasyRemoteConfig::Backends::Analytics);
}

// Only the configuration fields are bound; the registered settings, callbacks and fetched flag are
// run state built up by Initialize and later fetches.
void EasyRemoteConfig::Bind(Engine::TypeBuilder<EasyRemoteConfig>& b) {
    // The module announces itself to builds by its scripting symbol.
    b.Attribute(ScriptingSymbolAttribute{"EASYREMOTECONFIG"})
        .Field("initializeAtStart", &EasyRemoteConfig::initializeAtStart)
        .Field("backend", &EasyRemoteConfig::backend)
        .Field("forceDebug", &EasyRemoteConfig::forceDebug)
        .Field("debugRemoteConfigs", &EasyRemoteConfig::debugRemoteConfigs);
}

} // namespace VorplexTools::EasyRemoteConfigs
