#pragma once
// Reading the screenshots of a drawn run: the pictures in the order they were taken, and their
// pixels at screen positions.
#include "platform/render/PngFile.h"

#include <filesystem>
#include <vector>

namespace Engine::Testing {

struct Pixel {
    int r, g, b;
};

// (x, y) with y from the bottom, like screen positions.
Pixel PixelAt(const RgbImage& image, int x, int y);

// The files "shot-<frame>..." in `folder`, read in the order of their frame numbers; a file that does
// not read is a test failure.
std::vector<RgbImage> ReadShots(const std::filesystem::path& folder);

} // namespace Engine::Testing
