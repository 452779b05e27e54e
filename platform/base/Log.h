#pragma once
// The debug log: messages of three types, an optional context object, and a notification that
// listeners (the inspector's console, tests) receive with message, stack-trace text and type.
// Every message is mirrored to stderr and, once a file is set, to one line of log.txt:
// "<type> <message>".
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

    // message, stack trace text, type
    static Event<const std::string&, const std::string&, LogType>& OnMessage();

    // Mirrors every later message to this file (appended, or emptied first). An empty path closes it.
    // Once the file reaches the size limit it is renamed to "<stem>.1<ext>" (replacing the one kept
    // before) and a fresh file is started, so a log that grows every frame stays bounded.
    static bool SetLogFile(const std::filesystem::path& path, bool truncate = false);
    static constexpr std::uintmax_t kDefaultLogFileLimit = 8u << 20;
    static void SetLogFileLimit(std::uintmax_t bytes);
    // "log.txt" -> "log.1.txt": where the previous part of the log goes.
    static std::filesystem::path PreviousLogFile(const std::filesystem::path& path);
    static void SetStderrEnabled(bool enabled);
};

} // namespace Engine
