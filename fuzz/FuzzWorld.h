#pragma once
// A world on a temporary folder of its own for a fuzz target: quiet, and the folder goes when the
// target exits.
#include "platform/base/Log.h"
#include "platform/runtime/World.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

namespace PlacerFuzz {

struct FuzzWorld {
    using Prepare = std::function<void(const std::filesystem::path& root, Engine::WorldSettings& settings)>;

    std::filesystem::path root;
    std::unique_ptr<Engine::World> world;

    // The data directory is the root unless `prepare`, run before the world is made, says otherwise;
    // it may also write files under the root.
    explicit FuzzWorld(const std::string& name, const Prepare& prepare = {})
        : root(std::filesystem::temp_directory_path() /
               ("placer-fuzz-" + name + "-" + std::to_string(::getpid()))) {
        Engine::Debug::SetStderrEnabled(false);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        Engine::WorldSettings settings;
        settings.dataDir = root;
        if (prepare) prepare(root, settings);
        world = std::make_unique<Engine::World>(settings);
    }
    ~FuzzWorld() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;
};

} // namespace PlacerFuzz
