/*
 * Builds the path of a save file and judges whether it stays where it belongs. GetFilePath joins
 * the parts without checking them, so callers must ask IsPathUsable before touching the disk, as
 * SaveDataBase does.
 */
#include "toolkit/core/datastores/FileConfiguration.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/World.h"

#include <string_view>

namespace VorplexTools {

namespace {

bool HasSeparator(std::string_view text) {
    return text.find_first_of("/\\") != std::string_view::npos;
}

// Both separators count, so a directory written for another system cannot climb out either.
bool HasParentStep(std::string_view directory) {
    // Only a whole ".." part counts: "a/../b" is split into "a" and "..", and stops there with
    // true, while "..a" is an ordinary name.
    std::size_t start = 0;
    while (start <= directory.size()) {
        const std::size_t end = directory.find_first_of("/\\", start);
        const std::string_view part =
            directory.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return true;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return false;
}

} // namespace

std::filesystem::path FileConfiguration::PersistentDataPath() {
    Engine::World* world = Engine::World::Current();
    return world ? world->DataDir() : std::filesystem::path();
}

std::filesystem::path FileConfiguration::fileDirectory() const {
    if (directoryMode == DirectoryMode::FullPath) return std::filesystem::path(directory);
    // Joining with an absolute directory would discard the persistent path, which is why
    // IsPathUsable refuses a rooted one.
    return PersistentDataPath() / directory;
}

std::filesystem::path FileConfiguration::GetFilePath() const {
    // The dot is added here, so fileExtension is stored without it: "mySave" and "save" give
    // "mySave.save".
    return fileDirectory() / (fileName + "." + fileExtension);
}

bool FileConfiguration::IsPathUsable() const {
    if (HasSeparator(fileName) || HasSeparator(fileExtension)) return false;
    // A zero character would end the name early in system calls that take C strings.
    if (fileName.find('\0') != std::string::npos || fileExtension.find('\0') != std::string::npos)
        return false;
    if (directoryMode == DirectoryMode::FullPath) return true;
    // With no data directory, a relative path would resolve against the process's working
    // directory.
    if (PersistentDataPath().empty()) return false;
    const std::filesystem::path dir(directory);
    // The explicit character test also catches a leading backslash on systems where the path
    // library sees it as an ordinary character.
    if (dir.has_root_path() ||
        (!directory.empty() && (directory.front() == '/' || directory.front() == '\\')))
        return false;
    return !HasParentStep(directory);
}

void Bind(Engine::TypeBuilder<DirectoryMode>& b) {
    b.Value("RelativeToPersistentDataPath", DirectoryMode::RelativeToPersistentDataPath)
        .Value("FullPath", DirectoryMode::FullPath);
}

void FileConfiguration::Bind(Engine::TypeBuilder<FileConfiguration>& b) {
    b.Field("directoryMode", &FileConfiguration::directoryMode)
        .Field("directory", &FileConfiguration::directory)
        .Field("fileName", &FileConfiguration::fileName)
        .Field("fileExtension", &FileConfiguration::fileExtension);
}

} // namespace VorplexTools
