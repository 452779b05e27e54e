/*
 * Moves pictures between tightly packed byte vectors and stb's encoder and decoders. Each function
 * returns false with a reason in `error`, and the two readers fill the caller's image only once
 * decoding has succeeded.
 */
#include "platform/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace Engine {

bool WritePng(const std::filesystem::path& file, const RgbImage& image, std::string& error) {
    // The signs are tested first, since a negative side would turn into a huge unsigned number.
    // The size must match exactly: 2 x 2 pixels need 12 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        error = "cannot write " + file.string() + ": the picture is empty";
        return false;
    }
    if (!stbi_write_png(file.c_str(), image.width, image.height, 3, image.pixels.data(), image.width * 3)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool DecodeImage(const std::uint8_t* bytes, std::size_t size, int maxSide, RgbaImage& image, std::string& error) {
    // stb takes the length as an int, and 0x7fffffff is the largest it can hold.
    if (!bytes || size == 0 || size > 0x7fffffff) {
        error = "no image data";
        return false;
    }
    const int length = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    // Reads only the header, so an oversized picture is refused before memory is spent on its
    // pixels.
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels)) {
        error = std::string("not an image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return false;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        error = "an image of " + std::to_string(w) + " x " + std::to_string(h) + " (at most " +
                std::to_string(maxSide) + " a side)";
        return false;
    }
    // The 4 makes stb deliver RGBA whatever the file holds; `channels` still reports the file's
    // own count.
    unsigned char* data = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (!data) {
        error = std::string("not an image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return false;
    }
    image.width = w;
    image.height = h;
    // stb owns its buffer, so the pixels are copied out before it is freed.
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

bool ReadPng(const std::filesystem::path& file, RgbImage& image, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels drops any alpha and expands grey to RGB.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 3);
    if (!data) {
        error = "cannot read " + file.string() + ": " +
                (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return false;
    }
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    stbi_image_free(data);
    return true;
}

} // namespace Engine
