/*
 * Reads the game's scene list from JSON and answers lookups by index, name or path. Load checks
 * the whole document into a local vector and hands it to entries_ only at the end, so a failed
 * load leaves the list empty. At and IndexOf then read entries_ without changing it.
 */
#include "platform/scene/BuildList.h"

#include "platform/resources/JsonFile.h"

namespace Engine {

bool BuildList::Load(const std::filesystem::path& file, std::string& error) {
    entries_.clear();
    // FileExists leaves the error empty when the file is simply missing, so that case returns true
    // with no scenes; with an error set, the load fails.
    if (!FileExists(file, error)) return error.empty();
    Json doc;
    if (!ParseJsonFile(file, doc, error)) return false;
    const std::string where = file.string() + ": ";
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = where + "expected {\"scenes\": [...]}";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "scenes") {
            error = where + it.key() + ": unknown key of the build list (expected scenes)";
            return false;
        }
    const Json& scenes = doc["scenes"];
    std::vector<BuildListEntry> entries;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string at = where + "scenes[" + std::to_string(i) + "]: ";
        if (!scenes[i].is_string() || scenes[i].get<std::string>().empty()) {
            error = at + "expected a scene path or name, found " + JsonKindName(scenes[i]);
            return false;
        }
        BuildListEntry e;
        e.path = scenes[i].get<std::string>();
        const std::filesystem::path p(e.path);
        // "scenes/Location1.json" has the extension ".json" and becomes a file scene named
        // "Location1"; "Game" has none and is built in under its own text.
        e.builtIn = p.extension() != ".json";
        if (!e.builtIn && (p.is_absolute() || e.path.find("..") != std::string::npos)) {
            error =
                at + "a scene path is relative to the assets folder and stays inside it: \"" + e.path + "\"";
            return false;
        }
        e.name = e.builtIn ? e.path : p.stem().string();
        // Names must be unique because IndexOf returns the first match: "a/Map.json" and
        // "b/Map.json" both give "Map", so the second is refused.
        for (const auto& other : entries)
            if (other.name == e.name) {
                error = at + "a second scene named \"" + e.name + "\"";
                return false;
            }
        entries.push_back(std::move(e));
    }
    entries_ = std::move(entries);
    return true;
}

const BuildListEntry* BuildList::At(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= Count()) return nullptr;
    // Points into entries_, so the next Load invalidates it.
    return &entries_[static_cast<std::size_t>(buildIndex)];
}

int BuildList::IndexOf(const std::string& nameOrPath) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == nameOrPath || entries_[i].path == nameOrPath) return static_cast<int>(i);
    return -1;
}

} // namespace Engine
