/*
 * Turns TrueType files into square glyph bitmaps with a lookup table from code point to glyph.
 * FontLibrary::Atlas is the way in: it settles the file and pixel size, answers from its caches
 * when it can, and otherwise loads the file as a FontFace and has FontAtlas::Bake pack the glyphs.
 * Faces are shared between sizes of one file, while each size gets its own atlas. A failure
 * travels up as an error text, is logged, and marks the file so that it is not tried again.
 */
#include "platform/render/FontAtlas.h"

#include "platform/base/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Engine {

namespace {
constexpr int kLargestBitmap = 4096;
constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";
} // namespace

std::shared_ptr<FontFace> FontFace::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the font " + file.string();
        return nullptr;
    }
    auto face = std::make_shared<FontFace>();
    face->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    face->file_ = file;
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(face->bytes_.data(), 0);
    if (face->bytes_.size() < 12 || offset < 0 || !stbtt_InitFont(&info, face->bytes_.data(), offset)) {
        error = file.string() + " is not a TrueType font";
        return nullptr;
    }
    return face;
}

// Built on first use and then shared. Its order matters during a bake, where the packed result at
// index i belongs to the code point at index i.
const std::vector<char32_t>& FontAtlas::Coverage() {
    static const std::vector<char32_t> points = [] {
        std::vector<char32_t> p;
        for (char32_t c = 0x20; c <= 0x7E; ++c)
            p.push_back(c);
        for (char32_t c = 0xA0; c <= 0x17F; ++c) // Latin-1 and Latin Extended-A
            p.push_back(c);
        for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122,
                           0x2190, 0x2191, 0x2192, 0x2193, 0x2713, 0xFFFD})
            p.push_back(c);
        return p;
    }();
    return points;
}

std::unique_ptr<FontAtlas> FontAtlas::Bake(std::shared_ptr<FontFace> face, int pixelSize,
                                           std::string& error) {
    // Holds pointers into the face's bytes and no copy of them, so those bytes must stay in place
    // while it is used.
    stbtt_fontinfo info;
    const unsigned char* data = face->Bytes().data();
    if (!stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        error = face->File().string() + " is not a TrueType font";
        return nullptr;
    }
    auto atlas = std::make_unique<FontAtlas>();
    atlas->face_ = face;
    atlas->pixelSize_ = pixelSize;
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    // The font gives the descent as a negative number, and the sign is flipped to store a
    // distance. With ascent 1900, descent -500, gap 0 and scale 0.01 the results are 19, 5 and a
    // line height of 24.
    atlas->descent_ = static_cast<float>(-descent) * scale;
    atlas->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

    const std::vector<char32_t>& points = Coverage();
    std::vector<int> codepoints(points.begin(), points.end());
    std::vector<stbtt_packedchar> packed(points.size());
    // The smallest square bitmap (a power of two) the glyphs fit in.
    for (int side = 128; side <= kLargestBitmap; side *= 2) {
        // Skips sides whose area is clearly too small. At 32 pixels the bound is 32 * 32 * 40 =
        // 40960, so 128 (16384) is passed over and 256 (65536) is the first one tried.
        if (static_cast<long>(side) * side < static_cast<long>(pixelSize) * pixelSize * 40) continue;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
        stbtt_pack_context ctx;
        // The 1 is the padding in pixels that keeps neighbouring glyphs apart in the bitmap.
        if (!stbtt_PackBegin(&ctx, pixels.data(), side, side, 0, 1, nullptr)) break;
        stbtt_pack_range range{};
        range.font_size = static_cast<float>(pixelSize);
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(codepoints.size());
        range.chardata_for_range = packed.data();
        const int ok = stbtt_PackFontRanges(&ctx, data, 0, &range, 1);
        stbtt_PackEnd(&ctx);
        // Zero means that not everything could be packed, so the next round starts over with twice
        // the side and a blank bitmap.
        if (!ok) continue;
        atlas->width_ = atlas->height_ = side;
        atlas->pixels_ = std::move(pixels);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Code points the font itself lacks stay out, so they fall back to '?'.
            if (points[i] != '?' && stbtt_FindGlyphIndex(&info, static_cast<int>(points[i])) == 0) continue;
            const stbtt_packedchar& c = packed[i];
            // Scales bitmap pixels to texture coordinates from 0 to 1: x0 = 64 in a 256 bitmap
            // gives 0.25.
            const float inv = 1.0f / static_cast<float>(side);
            atlas->glyphs_[points[i]] = {c.xoff,     c.yoff,     c.xoff2,    c.yoff2,   c.x0 * inv,
                                         c.y0 * inv, c.x1 * inv, c.y1 * inv, c.xadvance};
        }
        return atlas;
    }
    error = face->File().string() + " at " + std::to_string(pixelSize) + " pixels does not fit a " +
            std::to_string(kLargestBitmap) + " x " + std::to_string(kLargestBitmap) + " atlas";
    return nullptr;
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    // Bake keeps '?' even when the font lacks it, so on a baked atlas this second lookup succeeds.
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it->second;
}

std::filesystem::path FontLibrary::DefaultFontFile(bool bold) {
    return std::filesystem::path(kDejaVuFolder) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

const FontAtlas* FontLibrary::Atlas(const std::string& fontFile, bool bold, int pixelSize) {
    // The atlas may differ from the size asked for: 24 stays 24, 25 becomes 26, 65 becomes 64 and
    // 66 becomes 68.
    pixelSize = std::clamp(pixelSize, 4, 256);
    // Larger sizes in steps, so a label that a tween scales smoothly bakes a few atlases, not dozens.
    if (pixelSize > 64)
        pixelSize = (pixelSize + 2) / 4 * 4;
    else if (pixelSize > 24)
        pixelSize = (pixelSize + 1) / 2 * 2;
    // `bold` only chooses between the default fonts; a named font file is used as it is.
    const std::filesystem::path file = fontFile.empty() ? DefaultFontFile(bold) : assetsDir_ / fontFile;
    const std::string key = file.string();
    if (failed_.count(key)) return nullptr;
    auto a = atlases_.find({key, pixelSize});
    if (a != atlases_.end()) return a->second.get();
    std::string error;
    // A reference to the map entry, so a face loaded here is kept for other sizes of the same
    // file.
    std::shared_ptr<FontFace>& face = faces_[key];
    if (!face) face = FontFace::Load(file, error);
    std::unique_ptr<FontAtlas> atlas = face ? FontAtlas::Bake(face, pixelSize, error) : nullptr;
    if (!atlas) {
        failed_[key] = true;
        Debug::LogError(
            "Text: " + error +
            (fontFile.empty() ? " (the default font comes with the fonts-dejavu-core package)" : ""));
        return nullptr;
    }
    // The map owns the atlas. Callers get a plain pointer, which stays good while further atlases
    // are added because each one is a separate heap object.
    return (atlases_[{key, pixelSize}] = std::move(atlas)).get();
}

} // namespace Engine
