#pragma once
// The events of the analytics service: design, progression and ad events, as recorded in memory
// and written, one JSON object per line, to analytics.ndjson.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

enum class AnalyticsEventType { Design, Progression, Ad };
enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

// "design", "progression", "ad"; "start", "complete", "fail"; "show", "banner"...
const char* AnalyticsEventTypeName(AnalyticsEventType type);
const char* ProgressionStatusName(ProgressionStatus status);
const char* AdActionName(AdAction action);
const char* AdTypeName(AdType type);

// A custom field of a design event keeps its type: int, float, bool or text.
using AnalyticsValue = std::variant<std::int32_t, float, bool, std::string>;

struct AnalyticsField {
    std::string name;
    AnalyticsValue value;
};

// Custom fields in the order they were added (a name may repeat; both are kept).
class AnalyticsFields {
public:
    AnalyticsFields& Add(std::string name, AnalyticsValue value) {
        items_.push_back({std::move(name), std::move(value)});
        return *this;
    }
    // One overload per kind, so that a literal 0 stays an int and a string literal stays text.
    AnalyticsFields& Add(std::string name, std::int32_t v) { return Add(std::move(name), AnalyticsValue(v)); }
    AnalyticsFields& Add(std::string name, float v) { return Add(std::move(name), AnalyticsValue(v)); }
    AnalyticsFields& Add(std::string name, bool v) { return Add(std::move(name), AnalyticsValue(v)); }
    AnalyticsFields& Add(std::string name, std::string v) {
        return Add(std::move(name), AnalyticsValue(std::move(v)));
    }
    AnalyticsFields& Add(std::string name, const char* v) {
        return Add(std::move(name), std::string(v ? v : ""));
    }

    const std::vector<AnalyticsField>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }
    std::size_t Size() const { return items_.size(); }
    // The first field of that name, or nullptr.
    const AnalyticsValue* Find(const std::string& name) const;

private:
    std::vector<AnalyticsField> items_;
};

struct AnalyticsEvent {
    AnalyticsEventType type = AnalyticsEventType::Design;
    double time = 0;        // game seconds when sent
    std::int64_t frame = 0; // frame count when sent

    // design
    std::string id;
    std::optional<float> value;
    AnalyticsFields fields;

    // progression
    ProgressionStatus status = ProgressionStatus::Start;
    std::vector<std::string> ids;
    std::optional<std::int32_t> score;

    // ad
    AdAction action = AdAction::Show;
    AdType adType = AdType::Undefined;
    std::string network;
    std::string placement;
};

// One NDJSON line (without the newline): t, frame, service, type, then the fields of the kind.
std::string ToJsonLine(const AnalyticsEvent& event);

// An event of another outside service that writes to the same log (attribution, social SDK):
// the service's name, the event's name and its parameters.
struct ServiceEvent {
    double time = 0;
    std::int64_t frame = 0;
    std::string service;
    std::string type;
    AnalyticsFields params;
};

// t, frame, service, type, then `params` when there are any.
std::string ToJsonLine(const ServiceEvent& event);

} // namespace Engine
