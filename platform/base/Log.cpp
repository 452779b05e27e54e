#include "platform/base/Log.h"

#include "platform/base/FrameProfile.h"
#include "platform/base/Object.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace Engine {

namespace {
struct LogState {
    Event<const std::string&, const std::string&, LogType> onMessage;
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::uintmax_t limit = Debug::kDefaultLogFileLimit;
    bool toStderr = true;
};
LogState& State() {
    static LogState state;
    return state;
}
// The full file becomes the previous one and writing goes on in an empty file of the same name.
void Rotate(LogState& s) {
    s.file.close();
    std::error_code ec;
    std::filesystem::rename(s.path, Debug::PreviousLogFile(s.path), ec);
    s.file.open(s.path, std::ios::trunc);
    s.size = 0;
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
    if (s.toStderr) {
        std::cerr << LogTypeName(type) << ' ' << message;
        if (context) std::cerr << " (" << context->Name() << ')';
        std::cerr << '\n';
    }
    if (s.file.is_open()) {
        const std::string line = std::string(LogTypeName(type)) + ' ' + message + '\n';
        if (s.size > 0 && s.size + line.size() > s.limit) Rotate(s);
        if (s.file.is_open()) {
            s.file << line;
            s.file.flush();
            s.size += line.size();
        }
    }
    // There are no native stack traces to hand out; the context object's name stands in.
    s.onMessage.Raise(message, context ? context->Name() : std::string(), type);
}

Event<const std::string&, const std::string&, LogType>& Debug::OnMessage() {
    return State().onMessage;
}

bool Debug::SetLogFile(const std::filesystem::path& path, bool truncate) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    s.path = path;
    s.size = 0;
    if (path.empty()) return true;
    s.file.open(path, truncate ? std::ios::trunc : std::ios::app);
    std::error_code ec;
    if (!truncate) s.size = std::filesystem::file_size(path, ec);
    if (ec) s.size = 0;
    return s.file.is_open();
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

} // namespace Engine
