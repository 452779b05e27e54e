/*
 * Records analytics events in memory and appends them as JSON lines to a log file. The public
 * senders fill in an event of their kind and hand it to Send, which stamps it with the world's
 * clock, stores it, writes its line and then notifies listeners. LogServiceEvent writes to the
 * same log through AppendLine without entering the event list. The file is opened when the first
 * line is written; once opening or writing fails, fileFailed_ stops further file output while
 * recording in memory goes on.
 */
#include "platform/analytics/AnalyticsService.h"

#include "platform/base/Log.h"
#include "platform/base/WriteAll.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

// An empty data directory has to stay an empty path: joined with the file name it would give a
// relative path, and the log would land in the working directory.
AnalyticsService::AnalyticsService(World& world)
    : AnalyticsService(world,
                       world.DataDir().empty() ? std::filesystem::path() : world.DataDir() / kFileName) {}

AnalyticsService::AnalyticsService(World& world, std::filesystem::path file)
    : world_(world), filePath_(std::move(file)) {}

AnalyticsService* AnalyticsService::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<AnalyticsService>() : nullptr;
}

// Passing empty fields leaves the optional value unset, which is distinct from sending a value of
// 0.
void AnalyticsService::SendDesignEvent(const std::string& id) {
    SendDesignEvent(id, AnalyticsFields{});
}

void AnalyticsService::SendDesignEvent(const std::string& id, float value) {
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

// The stamp overwrites any time and frame already in the event. Listeners run last, so an event
// sent by a listener is stored and written after the one that caused it.
void AnalyticsService::Send(AnalyticsEvent event) {
    event.time = world_.GetClock().GameTime();
    event.frame = world_.GetClock().FrameCount();
    events_.push_back(std::move(event));
    AppendLine(ToJsonLine(events_.back()));
    // A copy: a listener that sends an event in return grows events_ under the reference.
    const AnalyticsEvent sent = events_.back();
    onEventSent_.Raise(sent);
}

// Opened for reading too, because the last byte is read back below; append mode puts writes at the
// end of the file. Whenever this returns false, fd_ is -1.
bool AnalyticsService::OpenFile() {
    // Without blocking (a named pipe with no reader would wait for ever), and a regular file only.
    fd_ = ::open(filePath_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) {
        Debug::LogError("Analytics: cannot open " + filePath_.string() + " for writing (" +
                        std::strerror(errno) + "); events are kept in memory only");
        return false;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        Debug::LogError("Analytics: " + filePath_.string() +
                        " is not a regular file; events are kept in memory only");
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    // A run cut short mid-line (a full disk) leaves the file without its last newline: the next
    // line starts on a line of its own, so a reader loses only the cut one.
    char last = '\n';
    // For a file of 120 bytes this reads the byte at offset 119. An empty file has no last byte
    // and is skipped; a failed read adds no newline either.
    if (info.st_size > 0 && ::pread(fd_, &last, 1, info.st_size - 1) == 1 && last != '\n') {
        Debug::LogWarning("Analytics: " + filePath_.string() +
                          " ended in the middle of a line; the cut line is left as it is and new events "
                          "start on the next");
        if (!WriteAll(fd_, "\n", 1)) {
            Debug::LogError("Analytics: writing " + filePath_.string() + " failed (" + std::strerror(errno) +
                            "); later events are kept in memory only");
            ::close(fd_);
            fd_ = -1;
            return false;
        }
    }
    return true;
}

void AnalyticsService::AppendLine(const std::string& line) {
    if (filePath_.empty() || fileFailed_) return;
    if (fd_ < 0 && !OpenFile()) {
        fileFailed_ = true;
        return;
    }
    // Written per line, so the log is complete up to the last event even if the run dies.
    const std::string text = line + '\n';
    // A failed write may leave part of a line behind; the flag blocks further lines, so nothing is
    // glued onto the cut one.
    if (!WriteAll(fd_, text.data(), text.size())) {
        fileFailed_ = true;
        Debug::LogError("Analytics: writing " + filePath_.string() + " failed (" + std::strerror(errno) +
                        "); later events are kept in memory only");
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
    // In a world without the service nothing is written, but the stamped event is still returned
    // to the caller.
    if (AnalyticsService* log = world.GetSystem<AnalyticsService>()) log->AppendLine(ToJsonLine(e));
    return e;
}

// Setting fd_ to -1 keeps the destructor from closing the descriptor twice. A line appended later
// opens the file again, unless writing had already failed.
void AnalyticsService::OnQuit() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

AnalyticsService::~AnalyticsService() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace Engine
