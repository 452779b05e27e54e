#pragma once
// The one way every loader reads JSON from outside (scene, template and data-asset files, the
// remote configuration, save files): `//` and `/* */` comments allowed, and limits that turn
// hostile input into an error instead of a crash or a stall. Nothing here throws: every failure
// of the JSON library (bad syntax, a number beyond double range, text that is not UTF-8) comes back
// as `error`, naming the file and, where it can, the line and column or the path inside the file.
#include "platform/reflection/ValueCodec.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

struct JsonLimits {
    // Bytes a file may hold; more is refused before parsing.
    std::size_t maxBytes = 64u << 20;
    // Arrays and objects inside each other. Readers walk documents recursively; this bounds their stack.
    int maxDepth = 256;
    // Members of one object.
    std::size_t maxKeys = 10000;
};

// Parses `text` in time linear in its length. Objects keep their members in the written order; a key
// written twice in one object is an error.
bool ParseJsonText(const std::string& text, Json& out, std::string& error, const JsonLimits& limits = {});
// Reads and parses a file; `error` starts with the path.
bool ParseJsonFile(const std::filesystem::path& path, Json& out, std::string& error,
                   const JsonLimits& limits = {});

// Reads a whole regular file of at most `maxBytes`: a directory, a missing file, a longer one or
// anything that is not a regular file (a named pipe, which could block for ever, or a device) is an
// error that starts with the path. Opening never blocks.
bool ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text,
                  std::string& error);

// Writes `text` beside `path`, flushes it to the disk and renames it over `path`: a crash while
// writing leaves the previous file whole. False with `error` (the system's reason) when nothing changed.
bool WriteTextFileAtomically(const std::filesystem::path& path, const std::string& text, std::string& error);
// The temporary file WriteTextFileAtomically writes before the rename: "<path>.tmp-<process id>", so
// two processes writing the same file never share one.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& path);

// Whether something is stored at `path`. A name the file system refuses (longer than a file name may
// be, say) is no file either, and sets `error` to the path and the reason; a plain absence leaves it empty.
bool FileExists(const std::filesystem::path& path, std::string& error);

} // namespace Engine
