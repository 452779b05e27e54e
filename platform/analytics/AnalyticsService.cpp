/*
 * Stamps, keeps and logs the analytics events of one world. The public senders each fill an event
 * and pass it to Send, which adds time and frame, stores it, appends its JSON line to the file and
 * then tells the listeners. LogServiceEvent shares only the file: its events are neither kept in
 * memory nor raised. When the file fails, recording in memory goes on.
 */
#include "platform/analytics/AnalyticsService.h"

#include "platform/base/Log.h"

namespace Engine {

// An empty data directory must give an empty path, which turns file writing off; joined with the
// name, it would point into the working directory.
AnalyticsService::AnalyticsService(World& world)
    : AnalyticsService(world,
                       world.DataDir().empty() ? std::filesystem::path() : world.DataDir() / kFileName) {}

AnalyticsService::AnalyticsService(World& world, std::filesystem::path file)
    : world_(world), filePath_(std::move(file)) {}

AnalyticsService* AnalyticsService::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<AnalyticsService>() : nullptr;
}

void AnalyticsService::SendDesignEvent(const std::string& id) {
    SendDesignEvent(id, AnalyticsFields{});
}

void AnalyticsService::SendDesignEvent(const std::string& id, float value) {
    // Design is the default type of an event, so the design senders leave it unset.
    AnalyticsEvent e;
    e.id = id;
    e.value = value;
    Send(std::move(e));
}

void AnalyticsService::SendDesignEvent(const std::string& id, const AnalyticsFields& fields) {
    AnalyticsEvent e;
    e.id = id;
    e.fields = fields;
    Send(std::move(e));
}

void AnalyticsService::SendDesignEvent(const std::string& id, float value, const AnalyticsFields& fields) {
    AnalyticsEvent e;
    e.id = id;
    e.value = value;
    e.fields = fields;
    Send(std::move(e));
}

void AnalyticsService::SendProgressionEvent(ProgressionStatus status, const std::vector<std::string>& ids) {
    AnalyticsEvent e;
    e.type = AnalyticsEventType::Progression;
    e.status = status;
    e.ids = ids;
    Send(std::move(e));
}

void AnalyticsService::SendProgressionEvent(ProgressionStatus status, const std::vector<std::string>& ids,
                                            std::int32_t score) {
    AnalyticsEvent e;
    e.type = AnalyticsEventType::Progression;
    e.status = status;
    e.ids = ids;
    e.score = score;
    Send(std::move(e));
}

void AnalyticsService::SendAdEvent(AdAction action, AdType adType, const std::string& network,
                                   const std::string& placement) {
    AnalyticsEvent e;
    e.type = AnalyticsEventType::Ad;
    e.action = action;
    e.adType = adType;
    e.network = network;
    e.placement = placement;
    Send(std::move(e));
}

void AnalyticsService::Send(AnalyticsEvent event) {
    event.time = world_.GetClock().GameTime();
    event.frame = world_.GetClock().FrameCount();
    events_.push_back(std::move(event));
    // Written from the stored element, because the parameter has been moved from.
    AppendLine(ToJsonLine(events_.back()));
    // A copy: a listener that sends an event in return grows events_ under the reference.
    const AnalyticsEvent sent = events_.back();
    onEventSent_.Raise(sent);
}

void AnalyticsService::AppendLine(const std::string& line) {
    // fileFailed_ stays set after the first failure, so the error is logged once and the file is
    // not tried again.
    if (filePath_.empty() || fileFailed_) return;
    if (!file_.is_open()) {
        // Opened at the first line, not at construction. Append mode keeps the lines already
        // there, and binary mode keeps '\n' a single byte on Windows.
        file_.open(filePath_, std::ios::out | std::ios::app | std::ios::binary);
        if (!file_) {
            fileFailed_ = true;
            Debug::LogError("Analytics: cannot open " + filePath_.string() +
                            " for writing; events are kept in memory only");
            return;
        }
    }
    // Flushed per line, so the log is complete up to the last event even if the run dies.
    file_ << line << '\n' << std::flush;
    // Checked after the flush, since a failed write may not show while the text is still buffered.
    if (!file_) {
        fileFailed_ = true;
        Debug::LogError("Analytics: writing " + filePath_.string() +
                        " failed; later events are kept in memory only");
    }
}

ServiceEvent AnalyticsService::LogServiceEvent(World& world, std::string service, std::string type,
                                               AnalyticsFields params) {
    ServiceEvent e;
    e.time = world.GetClock().GameTime();
    e.frame = world.GetClock().FrameCount();
    e.service = std::move(service);
    e.type = std::move(type);
    e.params = std::move(params);
    // Without the service nothing is written, but the caller still gets the stamped event back.
    if (AnalyticsService* log = world.GetSystem<AnalyticsService>()) log->AppendLine(ToJsonLine(e));
    return e;
}

// A line appended after this opens the file again and continues at its end.
void AnalyticsService::OnQuit() {
    if (file_.is_open()) file_.close();
}

} // namespace Engine
