#pragma once
// Pictures in memory and as PNG files (stb_image_write, stb_image), and images held in memory.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// RGB, 8 bits a channel, rows from the top.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    // (x, y) from the top-left corner.
    const std::uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                       3];
    }
};

// RGBA, 8 bits a channel, rows from the top.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

// A PNG or JPEG held in memory, no wider or taller than `maxSide` (checked before it is unpacked).
bool DecodeImage(const std::uint8_t* bytes, std::size_t size, int maxSide, RgbaImage& image, std::string& error);

bool WritePng(const std::filesystem::path& file, const RgbImage& image, std::string& error);
bool ReadPng(const std::filesystem::path& file, RgbImage& image, std::string& error);

} // namespace Engine
