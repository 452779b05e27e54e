#pragma once
// A font at one pixel size, its glyphs packed into one 8-bit coverage bitmap (stb_truetype): Latin-1,
// Latin Extended-A and the common typographic marks. A character the atlas lacks shows as '?'.
#include "platform/base/Math.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The bytes of a TrueType file.
class FontFace {
public:
    // Nullptr with `error` set when the file is missing or is not a font.
    static std::shared_ptr<FontFace> Load(const std::filesystem::path& file, std::string& error);
    const std::vector<unsigned char>& Bytes() const { return bytes_; }
    const std::filesystem::path& File() const { return file_; }

private:
    std::vector<unsigned char> bytes_;
    std::filesystem::path file_;
};

class FontAtlas {
public:
    struct Glyph {
        // The glyph's box from the pen position, in pixels, y downwards; and its place in the bitmap.
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
        float advance;
    };

    // Nullptr with `error` set when the font does not read or does not fit the largest bitmap.
    static std::unique_ptr<FontAtlas> Bake(std::shared_ptr<FontFace> face, int pixelSize, std::string& error);

    int PixelSize() const { return pixelSize_; }
    // Above the baseline, below it (positive), and the line height, in pixels.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineHeight() const { return lineHeight_; }
    // The glyph for a code point, or '?' when the atlas lacks it.
    const Glyph& Find(char32_t codepoint) const;
    bool Has(char32_t codepoint) const { return glyphs_.count(codepoint) > 0; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    // The code points every atlas holds.
    static const std::vector<char32_t>& Coverage();

private:
    std::shared_ptr<FontFace> face_;
    int pixelSize_ = 0;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::map<char32_t, Glyph> glyphs_;
};

// Faces and atlases, loaded once. A font is a file under the assets folder, or, when none is named,
// DejaVu Sans from the system's fonts (the bold face for bold text).
class FontLibrary {
public:
    explicit FontLibrary(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

    // The atlas at `pixelSize` (clamped to 4..256; above 24 pixels rounded to a step of 2, above 64 to
    // 4), or nullptr when the font cannot be had; the first failure for a font is logged once, naming
    // the file.
    const FontAtlas* Atlas(const std::string& fontFile, bool bold, int pixelSize);
    static std::filesystem::path DefaultFontFile(bool bold);

private:
    std::filesystem::path assetsDir_;
    std::map<std::string, std::shared_ptr<FontFace>> faces_;
    std::map<std::string, bool> failed_;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontAtlas>> atlases_;
};

} // namespace Engine
