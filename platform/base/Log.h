#pragma once
// The debug log: messages of three types, an optional context object, and a notification that
// listeners (the inspector's console, tests) receive with message, stack-trace text and type.
// Every message goes, once a file is set, to one line of log.txt: "<type> <message>". Lines are
// buffered and written when the frame ends (Flush), when an error is logged, when the file closes,
// at exit and, once FlushOnFatalSignals ran, when a fatal signal arrives. stderr shows warnings and
// errors, or every message with SetStderrShowsAll.
#include "platform/base/Event.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

class Object;

enum class LogType { Log, Warning, Error };

const char* LogTypeName(LogType type);

class Debug {
public:
    static void Log(const std::string& message, const Object* context = nullptr);
    static void LogWarning(const std::string& message, const Object* context = nullptr);
    static void LogError(const std::string& message, const Object* context = nullptr);
    static void Write(LogType type, const std::string& message, const Object* context = nullptr);

    // Writes the buffered lines to the log file; the frame loop calls it once a frame.
    static void Flush();

    // message, stack trace text, type
    static Event<const std::string&, const std::string&, LogType>& OnMessage();

    // Mirrors every later message to this file (appended, or emptied first). An empty path closes it.
    // False when it cannot be opened for writing or is not a regular file (a named pipe, a device).
    // Once the file reaches the size limit it is renamed to "<stem>.1<ext>" (replacing the one kept
    // before) and a fresh file is started, so a log that grows every frame stays bounded.
    static bool SetLogFile(const std::filesystem::path& path, bool truncate = false);
    static constexpr std::uintmax_t kDefaultLogFileLimit = 8u << 20;
    static void SetLogFileLimit(std::uintmax_t bytes);
    // "log.txt" -> "log.1.txt": where the previous part of the log goes.
    static std::filesystem::path PreviousLogFile(const std::filesystem::path& path);
    static void SetStderrEnabled(bool enabled);
    // Every message on stderr (the runner's --verbose), not only warnings and errors.
    static void SetStderrShowsAll(bool all);
    // Writes the buffered lines out on a crash, an abort or a termination signal before the signal
    // does what it did before.
    static void FlushOnFatalSignals();
};

} // namespace Engine
