#pragma once
// A new, empty folder under the system's temporary folder, made atomically so that test processes
// running side by side never share one (the process id cannot tell them apart under Node, where
// every process has the same one).
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Engine::Testing {

inline std::filesystem::path MakeTempDir(const std::string& prefix) {
    std::string path = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(path.data())) throw std::runtime_error("cannot make a temporary folder like " + path);
    return path;
}

} // namespace Engine::Testing
