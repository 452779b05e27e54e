#pragma once
// Where a save file lives: a directory (inside the persistent data directory, or a full path), a
// file name and an extension.
#include "platform/reflection/Binding.h"

#include <filesystem>
#include <string>

namespace VorplexTools {

enum class DirectoryMode { RelativeToPersistentDataPath = 0, FullPath = 1 };
void Bind(Engine::TypeBuilder<DirectoryMode>& b);

struct FileConfiguration {
    static void Bind(Engine::TypeBuilder<FileConfiguration>& b);
    DirectoryMode directoryMode = DirectoryMode::RelativeToPersistentDataPath;
    std::string directory;
    std::string fileName = "mySave";
    std::string fileExtension = "save";

    // The current world's data directory; empty when there is no world or it writes nothing.
    static std::filesystem::path PersistentDataPath();

    std::filesystem::path fileDirectory() const;
    std::filesystem::path GetFilePath() const;

    // False when the path could reach outside where it is meant to be: a path separator in the file
    // name or extension; for a relative configuration, an absolute directory, a ".." step, or no
    // persistent data directory at all.
    bool IsPathUsable() const;
};

} // namespace VorplexTools
