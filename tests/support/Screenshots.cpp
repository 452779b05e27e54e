/*
 * Loads numbered PNG screenshots from a folder and looks up single pixels in them.
 */
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Engine::Testing {

Pixel PixelAt(const RgbImage& image, int x, int y) {
    // Image rows run from the top, so y is flipped: at height 100, y = 0 reads row 99.
    const std::uint8_t* p = image.At(x, image.height - 1 - y);
    return {p[0], p[1], p[2]};
}

std::vector<RgbImage> ReadShots(const std::filesystem::path& folder) {
    // Integer keys put shot-10 after shot-9, where sorting by file name would put it first.
    std::map<int, std::filesystem::path> byFrame;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("shot-", 0) == 0) byFrame[std::stoi(name.substr(5))] = entry.path();
    }
    std::vector<RgbImage> out;
    for (const auto& [frame, file] : byFrame) {
        RgbImage image;
        std::string error;
        EXPECT_TRUE(ReadPng(file, image, error)) << error;
        out.push_back(image);
    }
    return out;
}

} // namespace Engine::Testing
