#include "platform/base/Log.h"

#include "platform/base/FrameProfile.h"
#include "platform/base/Object.h"
#include "platform/base/WriteAll.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

// Lines wait here until the frame ends (Flush), the buffer fills, an error is logged, the file
// closes or the process dies; a fixed array, so that a crash handler can write it out as it is.
constexpr std::size_t kBufferBytes = 64u << 10;
char g_buffer[kBufferBytes];
volatile std::size_t g_used = 0;
volatile int g_fd = -1;

struct LogState {
    Event<const std::string&, const std::string&, LogType> onMessage;
    std::filesystem::path path;
    std::uintmax_t size = 0; // of the file, with what the buffer holds
    std::uintmax_t limit = Debug::kDefaultLogFileLimit;
    bool toStderr = true;
    bool stderrShowsAll = false;
    bool writeFailed = false; // said once on the terminal, the one place left to say it

    ~LogState() { Close(); } // at exit
    void Flush() {
        const int fd = g_fd;
        const std::size_t used = g_used;
        if (fd < 0 || used == 0) return;
        g_used = 0;
        if (!WriteAll(fd, g_buffer, used) && !writeFailed) {
            writeFailed = true;
            std::cerr << "error Could not write the log " << path.string() << ": " << std::strerror(errno)
                      << "; lines may be missing from it\n";
        }
    }
    void Close() {
        Flush();
        if (g_fd >= 0) ::close(g_fd);
        g_fd = -1;
    }
    void Append(const std::string& line) {
        if (g_used + line.size() > kBufferBytes) Flush();
        if (line.size() > kBufferBytes) {
            if (!WriteAll(g_fd, line.data(), line.size())) writeFailed = true;
        } else {
            std::memcpy(g_buffer + g_used, line.data(), line.size());
            g_used = g_used + line.size();
        }
        size += line.size();
    }
};
LogState& State() {
    static LogState state;
    return state;
}

// Opens for appending without blocking (a named pipe with no reader would block for ever) and
// refuses anything but a regular file.
int OpenLogFile(const std::filesystem::path& path, bool truncate) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || (truncate && ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The full file becomes the previous one and writing goes on in an empty file of the same name.
void Rotate(LogState& s) {
    s.Close();
    std::error_code ec;
    std::filesystem::rename(s.path, Debug::PreviousLogFile(s.path), ec);
    g_fd = OpenLogFile(s.path, true);
    s.size = 0;
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT};
struct sigaction g_previous[std::size(kFatalSignals)];

// Writes what the buffer holds, then lets the signal do what it did before (a sanitizer's report,
// the default death): a fault re-raises itself when the instruction runs again; a signal sent
// (kill, raise, abort) is raised again.
void FlushOnSignal(int signal, siginfo_t* info, void*) {
    const int fd = g_fd;
    const std::size_t used = g_used;
    if (fd >= 0 && used > 0 && used <= kBufferBytes) {
        g_used = 0;
        const char* data = g_buffer;
        std::size_t left = used;
        while (left > 0) {
            const ssize_t n = ::write(fd, data, left);
            if (n <= 0) break;
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        if (kFatalSignals[i] == signal) ::sigaction(signal, &g_previous[i], nullptr);
    const bool fault = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
    if (!fault || !info || info->si_code <= 0) ::raise(signal);
}

} // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
    case LogType::Log:
        return "log";
    case LogType::Warning:
        return "warning";
    case LogType::Error:
        return "error";
    }
    return "log";
}

void Debug::Log(const std::string& message, const Object* context) {
    Write(LogType::Log, message, context);
}
void Debug::LogWarning(const std::string& message, const Object* context) {
    Write(LogType::Warning, message, context);
}
void Debug::LogError(const std::string& message, const Object* context) {
    Write(LogType::Error, message, context);
}

void Debug::Write(LogType type, const std::string& message, const Object* context) {
    FrameProfile::LogScope profiled;
    LogState& s = State();
    if (s.toStderr && (s.stderrShowsAll || type != LogType::Log)) {
        std::cerr << LogTypeName(type) << ' ' << message;
        if (context) std::cerr << " (" << context->Name() << ')';
        std::cerr << '\n';
    }
    if (g_fd >= 0) {
        const std::string line = std::string(LogTypeName(type)) + ' ' + message + '\n';
        if (s.size > 0 && s.size + line.size() > s.limit) Rotate(s);
        if (g_fd >= 0) s.Append(line);
        // An error may be the last thing the run says.
        if (type == LogType::Error) s.Flush();
    }
    // There are no native stack traces to hand out; the context object's name stands in.
    s.onMessage.Raise(message, context ? context->Name() : std::string(), type);
}

void Debug::Flush() {
    FrameProfile::LogScope profiled(/*line=*/false);
    State().Flush();
}

Event<const std::string&, const std::string&, LogType>& Debug::OnMessage() {
    return State().onMessage;
}

bool Debug::SetLogFile(const std::filesystem::path& path, bool truncate) {
    LogState& s = State();
    s.Close();
    s.path = path;
    s.size = 0;
    s.writeFailed = false;
    if (path.empty()) return true;
    g_fd = OpenLogFile(path, truncate);
    if (g_fd < 0) return false;
    struct stat info {};
    if (::fstat(g_fd, &info) == 0) s.size = static_cast<std::uintmax_t>(info.st_size);
    return true;
}

void Debug::SetLogFileLimit(std::uintmax_t bytes) {
    State().limit = bytes;
}

std::filesystem::path Debug::PreviousLogFile(const std::filesystem::path& path) {
    return path.parent_path() / (path.stem().string() + ".1" + path.extension().string());
}

void Debug::SetStderrEnabled(bool enabled) {
    State().toStderr = enabled;
}

void Debug::SetStderrShowsAll(bool all) {
    State().stderrShowsAll = all;
}

void Debug::FlushOnFatalSignals() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        struct sigaction action {};
        action.sa_sigaction = &FlushOnSignal;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(kFatalSignals[i], &action, &g_previous[i]);
    }
}

} // namespace Engine
