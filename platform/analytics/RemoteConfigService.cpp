#include "platform/analytics/RemoteConfigService.h"

#include "platform/resources/JsonFile.h"
#include "platform/base/Log.h"

namespace Engine {

namespace {
JsonLimits RemoteConfigLimits() {
    JsonLimits limits;
    limits.maxBytes = 4u << 20; // a configuration is a few keys; more is not one
    return limits;
}
} // namespace

bool RemoteConfigSettings::LoadFile(const std::filesystem::path& path,
                                    std::map<std::string, std::string>& values, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, RemoteConfigLimits().maxBytes, text, error)) return false;
    return LoadText(text, path.string(), values, error);
}

bool RemoteConfigSettings::LoadText(const std::string& text, const std::string& source,
                                    std::map<std::string, std::string>& values, std::string& error) {
    Json doc;
    std::string why;
    if (!ParseJsonText(text, doc, why, RemoteConfigLimits())) {
        error = source + ": " + why;
        return false;
    }
    if (!doc.is_object()) {
        error = source + ": the remote configuration must be a JSON object of key to value";
        return false;
    }
    values.clear();
    for (const auto& [key, value] : doc.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return true;
}

RemoteConfigService::RemoteConfigService(World& world, RemoteConfigSettings settings)
    : world_(world), settings_(std::move(settings)) {
    if (!world_.DataDir().empty()) cachePath_ = world_.DataDir() / kCacheFileName;
    LoadCache();
}

void RemoteConfigService::LoadCache() {
    if (cachePath_.empty()) return;
    std::string error;
    if (!FileExists(cachePath_, error)) return;
    std::map<std::string, std::string> cached;
    if (!RemoteConfigSettings::LoadFile(cachePath_, cached, error)) {
        // A damaged cache only costs the head start; the next fetch rewrites it.
        Debug::LogWarning("Remote configuration cache ignored: " + error);
        return;
    }
    values_ = std::move(cached);
    ready_ = true;
}

void RemoteConfigService::SaveCache() const {
    if (cachePath_.empty()) return;
    Json doc = Json::object();
    for (const auto& [key, value] : values_)
        doc[key] = value;
    std::string error;
    if (!WriteTextFileAtomically(cachePath_, doc.dump(-1, ' ', false, Json::error_handler_t::replace), error))
        Debug::LogWarning("Could not keep the remote configuration in " + cachePath_.string() + ": " + error);
}

RemoteConfigService* RemoteConfigService::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<RemoteConfigService>() : nullptr;
}

std::string RemoteConfigService::GetValue(const std::string& key, const std::string& defaultValue) const {
    if (!ready_) return defaultValue;
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool RemoteConfigService::HasKey(const std::string& key) const {
    return ready_ && values_.count(key) > 0;
}

void RemoteConfigService::Update(std::map<std::string, std::string> values) {
    settings_.values = values;
    values_ = std::move(values);
    ready_ = fetched_ = true;
    SaveCache();
    onUpdated_.Raise();
}

void RemoteConfigService::EarlyUpdate() {
    if (fetched_ || !settings_.readyDelay) return;
    // The clock has already moved for this frame; a small slack absorbs float steps that land just short.
    if (world_.GetClock().UnscaledTime() + 1e-6 >= *settings_.readyDelay) Update(settings_.values);
}

} // namespace Engine
