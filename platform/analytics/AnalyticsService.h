#pragma once
// The analytics service of a world: a local stand-in for a publisher's analytics backend. Every
// event sent is recorded in memory (tests read it) and, when the world has a data directory,
// appended at once to <data dir>/analytics.ndjson. A file that ends mid-line (a run cut short by a
// full disk) gets a newline first; a write that fails is reported once and the file is left alone.
#include "platform/analytics/AnalyticsEvent.h"
#include "platform/base/Event.h"
#include "platform/runtime/World.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class AnalyticsService : public WorldSystem {
public:
    static constexpr const char* kFileName = "analytics.ndjson";

    // Events carry the world's game time and frame count. The file lives in the world's data
    // directory; with none, events are only recorded in memory.
    explicit AnalyticsService(World& world);
    // Writes to `file` instead (empty: memory only).
    AnalyticsService(World& world, std::filesystem::path file);
    ~AnalyticsService() override;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // The service of the current world, or nullptr (no world, or a world without the service).
    static AnalyticsService* Current();

    // Marks the service as set up by its caller (the publisher SDK); events are accepted either way.
    void Initialize() { initialized_ = true; }
    bool IsInitialized() const { return initialized_; }

    void SendDesignEvent(const std::string& id);
    void SendDesignEvent(const std::string& id, float value);
    void SendDesignEvent(const std::string& id, const AnalyticsFields& fields);
    void SendDesignEvent(const std::string& id, float value, const AnalyticsFields& fields);
    // `ids` holds one or more progression ids, outermost first.
    void SendProgressionEvent(ProgressionStatus status, const std::vector<std::string>& ids);
    void SendProgressionEvent(ProgressionStatus status, const std::vector<std::string>& ids,
                              std::int32_t score);
    void SendAdEvent(AdAction action, AdType adType, const std::string& network,
                     const std::string& placement);

    // Every event sent, in order.
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // Raised after each event is recorded and written.
    Event<const AnalyticsEvent&>& OnEventSent() { return onEventSent_; }

    const std::filesystem::path& FilePath() const { return filePath_; }

    // Appends one line to the log: the other outside-service stand-ins (attribution, social SDK)
    // share it, so one file tells the whole story of a run in order.
    void AppendLine(const std::string& line);
    // An event of such a service, stamped with the world's clocks and appended to the world's log
    // when it has one.
    static ServiceEvent LogServiceEvent(World& world, std::string service, std::string type,
                                        AnalyticsFields params = {});

    void OnQuit() override;

private:
    void Send(AnalyticsEvent event);

    World& world_;
    std::filesystem::path filePath_;
    bool OpenFile();

    int fd_ = -1;
    bool fileFailed_ = false; // reported once
    bool initialized_ = false;
    std::vector<AnalyticsEvent> events_;
    Event<const AnalyticsEvent&> onEventSent_;
};

} // namespace Engine
