#pragma once
// A temporary assets folder for tests that need their own scenes, templates and resources; removed
// afterwards.
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Engine::Testing {

class TempAssets {
public:
    TempAssets() : root_(MakeTempDir("placer-assets-")) {}
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    // Writes `text` to <root>/<relative>, making folders as needed; returns the full path.
    std::filesystem::path Write(const std::string& relative, const std::string& text) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A copy of the game's own assets folder at <root>/assets, to edit for one run; returns its path.
    std::filesystem::path CopyGameAssets() const {
        const auto assets = root_ / "assets";
        std::filesystem::copy(std::filesystem::path(PLACER_SOURCE_DIR) / "assets", assets,
                              std::filesystem::copy_options::recursive);
        return assets;
    }

private:
    std::filesystem::path root_;
};

} // namespace Engine::Testing
