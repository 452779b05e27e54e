#pragma once
// The remote configuration of a world: key -> text values that become ready after a delay on the
// unscaled clock, as a fetch from a backend would. Values are always handed out as text, whatever
// JSON type they had in the file.
//
// Like a real service, it keeps the last configuration fetched on the device: every fetch is written
// with its A/B test id and variant to "remote-config.json" in the data directory, and a later launch
// offers both from start-up (the service is ready at once) until its own fetch arrives.
#include "platform/base/Event.h"
#include "platform/runtime/World.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Engine {

struct RemoteConfigSettings {
    std::map<std::string, std::string> values;
    // Unscaled seconds from the world's start until the configuration is ready; none: never ready.
    std::optional<double> readyDelay = 1.0;
    std::string abTestId;
    std::string abTestVariantId;

    // Reads a JSON object of key -> value into `values`. Strings are taken as they are, any other
    // value as its JSON text (true -> "true", 30 -> "30"). False with `error` naming the path and,
    // for bad JSON, the position.
    static bool LoadFile(const std::filesystem::path& path, std::map<std::string, std::string>& values,
                         std::string& error);
    // The same for text read elsewhere; `source` names it in errors.
    static bool LoadText(const std::string& text, const std::string& source,
                         std::map<std::string, std::string>& values, std::string& error);
};

class RemoteConfigService : public WorldSystem {
public:
    RemoteConfigService(World& world, RemoteConfigSettings settings);

    // The service of the current world, or nullptr.
    static RemoteConfigService* Current();

    bool IsReady() const { return ready_; }
    // The value under `key`, or `defaultValue` when the key is absent or the configuration is not ready.
    std::string GetValue(const std::string& key, const std::string& defaultValue) const;
    bool HasKey(const std::string& key) const;
    // Those of the configuration offered: the kept one's until the fetch, then the fetch's.
    const std::string& AbTestId() const { return offeringCache_ ? cachedAbTestId_ : settings_.abTestId; }
    const std::string& AbTestVariantId() const {
        return offeringCache_ ? cachedAbTestVariantId_ : settings_.abTestVariantId;
    }

    // Raised on the frame the configuration becomes ready, and after every later Update.
    Event<>& OnUpdated() { return onUpdated_; }

    // A new configuration from the backend: replaces the values, makes the service ready and notifies.
    void Update(std::map<std::string, std::string> values);

    // Checks the delay before the frame's first hooks, so that a component starting on that frame
    // already sees the configuration ready.
    void EarlyUpdate() override;

    // Where the last fetched configuration is kept; empty without a data directory.
    const std::filesystem::path& CachePath() const { return cachePath_; }
    static constexpr const char* kCacheFileName = "remote-config.json";

private:
    void LoadCache();
    void SaveCache() const;

    World& world_;
    RemoteConfigSettings settings_;
    std::map<std::string, std::string> values_; // what is offered now: the cache, then the fetch
    std::filesystem::path cachePath_;
    bool offeringCache_ = false;
    std::string cachedAbTestId_, cachedAbTestVariantId_;
    bool ready_ = false;
    bool fetched_ = false;
    Event<> onUpdated_;
};

} // namespace Engine
