/*
 * Turns analytics and service events into single JSON lines, and the enums into the words used
 * there. Both ToJsonLine overloads fill an ordered object, so keys appear in the order they are
 * assigned. Floating-point numbers go through FloatJson or SecondsJson, and only the members that
 * belong to an event's type are written.
 */
#include "platform/analytics/AnalyticsEvent.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Engine {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Floats are written in their shortest round-trip form (0.1f as 0.1, not 0.100000001490116).
OrderedJson FloatJson(float v) {
    // JSON has no NaN or infinity, so such a number becomes null.
    if (!std::isfinite(v)) return nullptr;
    char buf[32];
    // to_chars adds no terminating zero, so the text is cut at res.ptr. Parsing it as a double
    // gives the value nearest to the short text, which then prints just as short.
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
}

// Game time is a sum of float frame steps; microseconds are all the precision it carries.
OrderedJson SecondsJson(double v) {
    if (!std::isfinite(v)) return nullptr;
    // For example 1.23456789 becomes 1.234568.
    return std::round(v * 1e6) / 1e6;
}

OrderedJson ValueJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> OrderedJson {
            using T = std::decay_t<decltype(v)>;
            // The decayed type is needed for the comparison, as v is a const reference. Int, bool
            // and text convert to JSON directly.
            if constexpr (std::is_same_v<T, float>)
                return FloatJson(v);
            else
                return v;
        },
        value);
}

// A repeated name keeps its first place and takes the last value, as a JSON object must.
OrderedJson FieldsJson(const AnalyticsFields& fields) {
    // Starts as an object, so an empty list gives {} and not null. Adding a=1, b=2, a=3 gives
    // {"a":3,"b":2}.
    OrderedJson out = OrderedJson::object();
    for (const auto& f : fields.Items())
        out[f.name] = ValueJson(f.value);
    return out;
}

} // namespace

// The switches in these name functions have no default, so a compiler can warn about an enumerator
// left out; the final return covers a value outside the enum.
const char* AnalyticsEventTypeName(AnalyticsEventType type) {
    switch (type) {
    case AnalyticsEventType::Design:
        return "design";
    case AnalyticsEventType::Progression:
        return "progression";
    case AnalyticsEventType::Ad:
        return "ad";
    }
    return "unknown";
}

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    return "unknown";
}

const char* AdActionName(AdAction action) {
    switch (action) {
    case AdAction::Clicked:
        return "clicked";
    case AdAction::Show:
        return "show";
    case AdAction::FailedShow:
        return "failedShow";
    case AdAction::RewardReceived:
        return "rewardReceived";
    case AdAction::Request:
        return "request";
    case AdAction::Loaded:
        return "loaded";
    }
    return "unknown";
}

const char* AdTypeName(AdType type) {
    switch (type) {
    case AdType::Undefined:
        return "undefined";
    case AdType::Video:
        return "video";
    case AdType::RewardedVideo:
        return "rewardedVideo";
    case AdType::Playable:
        return "playable";
    case AdType::Interstitial:
        return "interstitial";
    case AdType::OfferWall:
        return "offerWall";
    case AdType::Banner:
        return "banner";
    }
    return "unknown";
}

// The first match wins here, while the JSON line shows the last: after a=1, a=3 this finds 1 and
// the log has 3. The pointer leads into the vector, so a later Add may invalidate it.
const AnalyticsValue* AnalyticsFields::Find(const std::string& name) const {
    for (const auto& f : items_)
        if (f.name == name) return &f.value;
    return nullptr;
}

std::string ToJsonLine(const AnalyticsEvent& e) {
    OrderedJson j;
    j["t"] = SecondsJson(e.time);
    j["frame"] = e.frame;
    j["service"] = "analytics";
    j["type"] = AnalyticsEventTypeName(e.type);
    switch (e.type) {
    case AnalyticsEventType::Design:
        j["id"] = e.id;
        // Tests whether a value was set, not what it is, so 0 is still written. The same holds for
        // the score below.
        if (e.value) j["value"] = FloatJson(*e.value);
        if (!e.fields.Empty()) j["fields"] = FieldsJson(e.fields);
        break;
    case AnalyticsEventType::Progression:
        j["status"] = ProgressionStatusName(e.status);
        j["ids"] = e.ids;
        if (e.score) j["score"] = *e.score;
        break;
    case AnalyticsEventType::Ad:
        j["action"] = AdActionName(e.action);
        j["adType"] = AdTypeName(e.adType);
        j["network"] = e.network;
        j["placement"] = e.placement;
        break;
    }
    // Replace invalid UTF-8 rather than throw: an id is the game's own text, never worth a crash.
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::string ToJsonLine(const ServiceEvent& e) {
    OrderedJson j;
    j["t"] = SecondsJson(e.time);
    j["frame"] = e.frame;
    j["service"] = e.service;
    j["type"] = e.type;
    if (!e.params.Empty()) j["params"] = FieldsJson(e.params);
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

} // namespace Engine
