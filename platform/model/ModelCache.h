#pragma once
// The models a world has read, by file name under its assets folder: each file is read once, and
// copies of it share their meshes (so the renderer draws them together).
#include "platform/model/Model.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Engine {

class World;

struct ModelCache {
    struct Entry {
        std::shared_ptr<const Model> model;
        std::string error;
    };
    std::map<std::string, Entry> files;

    // The model `file` names (a path under the world's assets folder), or null with `error` set.
    static std::shared_ptr<const Model> Load(World& world, const std::string& file, std::string& error);
    // Reads `file` under `assets` afresh, keeping nothing: what a scene file's reader checks.
    static bool Read(const std::filesystem::path& assets, const std::string& file, Model& out, std::string& error);
};

} // namespace Engine
