/*
 * Offers key-to-text settings that come first from a kept file and later from a simulated fetch.
 * The constructor loads the cache, EarlyUpdate waits out the delay on the unscaled clock and then
 * calls Update, which swaps in the fetched values, saves them and notifies listeners. Lookups go
 * through ready_, which either source can set, while fetched_ records only the second.
 * offeringCache_ decides whose A/B test ids are reported, so it must change together with the
 * values.
 */
#include "platform/analytics/RemoteConfigService.h"

#include "platform/resources/JsonFile.h"
#include "platform/base/Log.h"

namespace Engine {

namespace {
// The same limit bounds both the file read and the parser: 4u << 20 is 4,194,304 bytes.
JsonLimits RemoteConfigLimits() {
    JsonLimits limits;
    limits.maxBytes = 4u << 20; // a configuration is a few keys; more is not one
    return limits;
}
// Strings as they are, any other value as its JSON text.
void ReadValues(const Json& object, std::map<std::string, std::string>& values) {
    // Clearing first means the result holds this object's keys alone, with nothing left over from
    // an earlier load.
    values.clear();
    for (const auto& [key, value] : object.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
}

// The kept configuration: {"format": 2, "values": {key: text}, "abTestId": text, "abTestVariantId":
// text}. A file of an older version is the object of values alone (every member a string), which
// kept no A/B test.
constexpr int kCacheFormat = 2;

struct CachedConfig {
    std::map<std::string, std::string> values;
    std::string abTestId, abTestVariantId;
};

// Fills `out` step by step, so after a false return it may be partly filled and must be thrown
// away, as LoadCache does.
bool ReadCache(const std::filesystem::path& path, CachedConfig& out, std::string& error) {
    std::string text;
    Json doc;
    if (!ReadTextFile(path, RemoteConfigLimits().maxBytes, text, error)) return false;
    if (!ParseJsonText(text, doc, error, RemoteConfigLimits())) {
        error = path.string() + ": " + error;
        return false;
    }
    auto bad = [&](const std::string& why) {
        error = path.string() + ": " + why;
        return false;
    };
    if (!doc.is_object()) return bad("the remote configuration must be a JSON object of key to value");
    const auto format = doc.find("format");
    // In the older layout a setting may itself be called "format", but its value is then a string.
    // So {"format": "2"} is read as plain values, while {"format": 2} is read as the current
    // layout.
    if (format == doc.end() || format->is_string()) {
        ReadValues(doc, out.values);
        return true;
    }
    if (*format != kCacheFormat) return bad("format " + format->dump() + " is not one this version reads");
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object())
        return bad("\"values\" must be an object of key to value");
    ReadValues(*values, out.values);
    // A missing id is accepted and stays empty, but one of another type rejects the whole file,
    // even though the values were already read.
    for (auto [name, field] :
         {std::pair{"abTestId", &out.abTestId}, {"abTestVariantId", &out.abTestVariantId}}) {
        const auto it = doc.find(name);
        if (it == doc.end()) continue;
        if (!it->is_string()) return bad("\"" + std::string(name) + "\" must be a string");
        *field = it->get<std::string>();
    }
    return true;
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
    // Reached only once the text has parsed as an object, so a failed load leaves the caller's
    // `values` as they were.
    ReadValues(doc, values);
    return true;
}

RemoteConfigService::RemoteConfigService(World& world, RemoteConfigSettings settings)
    : world_(world), settings_(std::move(settings)) {
    // The path must be set before LoadCache, which does nothing when it is empty. A cache found
    // here makes the service ready without raising OnUpdated, so early readers should check
    // IsReady as well as listen.
    if (!world_.DataDir().empty()) cachePath_ = world_.DataDir() / kCacheFileName;
    LoadCache();
}

void RemoteConfigService::LoadCache() {
    if (cachePath_.empty()) return;
    std::string error;
    // No file is the normal state of a first launch, so it is passed over without a warning.
    if (!FileExists(cachePath_, error)) return;
    CachedConfig cached;
    if (!ReadCache(cachePath_, cached, error)) {
        // A damaged cache only costs the head start; the next fetch rewrites it.
        Debug::LogWarning("Remote configuration cache ignored: " + error +
                          "; remote settings keep their defaults until the configuration arrives");
        return;
    }
    // The members change only after the whole file was accepted. fetched_ stays false, so the
    // delayed fetch still runs and replaces these values.
    values_ = std::move(cached.values);
    cachedAbTestId_ = std::move(cached.abTestId);
    cachedAbTestVariantId_ = std::move(cached.abTestVariantId);
    offeringCache_ = ready_ = true;
}

// The ids are taken through the accessors, which follow offeringCache_; the caller must clear that
// flag first or the old ids would be written beside the new values. Invalid UTF-8 is replaced
// while dumping because the default handler would throw. A failed write costs only a warning, and
// the values in memory stay in use.
void RemoteConfigService::SaveCache() const {
    if (cachePath_.empty()) return;
    Json values = Json::object();
    for (const auto& [key, value] : values_)
        values[key] = value;
    Json doc = Json::object();
    doc["format"] = kCacheFormat;
    doc["values"] = std::move(values);
    doc["abTestId"] = AbTestId();
    doc["abTestVariantId"] = AbTestVariantId();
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

// The order matters: offeringCache_ is cleared before saving so that the fetch's ids are written,
// and listeners are called last so that they see the new values and ids. Setting fetched_ also
// cancels a pending delayed fetch: after an Update at 0.4 s with a delay of 1.0, EarlyUpdate does
// nothing more.
void RemoteConfigService::Update(std::map<std::string, std::string> values) {
    settings_.values = values;
    values_ = std::move(values);
    ready_ = fetched_ = true;
    offeringCache_ = false;
    SaveCache();
    onUpdated_.Raise();
}

void RemoteConfigService::EarlyUpdate() {
    // Runs the fetch once at most; without a delay only a direct call to Update delivers a
    // configuration. With a delay of 1.0, a clock at 0.9999995 already counts as due.
    if (fetched_ || !settings_.readyDelay) return;
    // The clock has already moved for this frame; a small slack absorbs float steps that land just short.
    if (world_.GetClock().UnscaledTime() + 1e-6 >= *settings_.readyDelay) Update(settings_.values);
}

} // namespace Engine
