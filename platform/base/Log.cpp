#include "platform/base/Log.h"

#include "platform/base/Object.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace Engine {

namespace {
struct LogState {
    Event<const std::string&, const std::string&, LogType> onMessage;
    std::ofstream file;
    bool toStderr = true;
};
LogState& State() {
    static LogState state;
    return state;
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
    LogState& s = State();
    if (s.toStderr) {
        std::cerr << LogTypeName(type) << ' ' << message;
        if (context) std::cerr << " (" << context->Name() << ')';
        std::cerr << '\n';
    }
    if (s.file.is_open()) {
        s.file << LogTypeName(type) << ' ' << message << '\n';
        s.file.flush();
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
    if (path.empty()) return true;
    s.file.open(path, truncate ? std::ios::trunc : std::ios::app);
    return s.file.is_open();
}

void Debug::SetStderrEnabled(bool enabled) {
    State().toStderr = enabled;
}

} // namespace Engine
