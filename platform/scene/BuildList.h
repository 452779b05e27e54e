#pragma once
// The build list, assets/scenes/build.json: the game's scenes in build-index order.
//
//   {"scenes": ["Game", "scenes/Location1.json", "scenes/Location2.json"]}
//
// An entry ending in ".json" is a scene file, relative to the assets folder, named by its file stem;
// any other entry names a scene the program builds itself.
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct BuildListEntry {
    std::string name; // "Location1"
    std::string path; // "scenes/Location1.json"; for a built-in scene, its name
    bool builtIn = false;
};

class BuildList {
public:
    // A missing file is an empty list; a malformed one is an error naming the file.
    bool Load(const std::filesystem::path& file, std::string& error);

    int Count() const { return static_cast<int>(entries_.size()); }
    const BuildListEntry* At(int buildIndex) const;
    // The build index of the entry with this name or path, or -1.
    int IndexOf(const std::string& nameOrPath) const;
    const std::vector<BuildListEntry>& Entries() const { return entries_; }

private:
    std::vector<BuildListEntry> entries_;
};

} // namespace Engine
