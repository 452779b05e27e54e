/*
 * Checks that a sprite loaded from an assets folder names an existing PNG file and that its
 * rectangle lies inside that picture. Only the file's first bytes are read for the size; the image
 * is not decoded. Validate reports the first problem it meets and stops, since each check relies
 * on the ones before it.
 */
#include "platform/ui/Sprite.h"

#include "platform/reflection/Reflection.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace Engine {

namespace {

// The width and height in a PNG file's header; false when the file does not start like a PNG.
bool PngSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the IHDR chunk: 4 bytes of length, 4 of type at
    // offset 12, then the width at 16 and the height at 20. A shorter file fails the read.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (std::size_t i = 0; i < sizeof kSignature; ++i)
        if (head[i] != kSignature[i]) return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    // PNG numbers are big-endian, and shifting bytes gives the same result on every machine: 0, 0,
    // 1, 0 reads as 256.
    auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(head[at]) << 24 | static_cast<std::uint32_t>(head[at + 1]) << 16 |
               static_cast<std::uint32_t>(head[at + 2]) << 8 | static_cast<std::uint32_t>(head[at + 3]);
    };
    const std::uint32_t w = word(16), h = word(20);
    // The upper bound of 1048576 keeps the casts to int in range and lets Validate convert the
    // sizes to float exactly.
    if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Prints 100 as "100", where std::to_string would give "100.000000".
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

} // namespace

void Sprite::Validate(ReadContext& ctx) {
    // Only a file of an assets folder can name its picture; sprites made in code are not checked.
    if (ctx.assets.empty()) return;
    FieldScope scope(ctx, "texture");
    if (texture.empty()) {
        ctx.Error("a sprite needs a picture: a PNG file under the assets folder");
        return;
    }
    const std::filesystem::path relative(texture);
    // Two dots anywhere are refused, even within a name such as "a..b.png".
    if (relative.is_absolute() || texture.find("..") != std::string::npos) {
        ctx.Error("\"" + texture + "\" is not a path inside the assets folder");
        return;
    }
    const std::filesystem::path file = std::filesystem::path(ctx.assets) / relative;
    // With an error code, a failed lookup returns false instead of throwing, and is reported like
    // a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        ctx.Error("no picture file " + file.string());
        return;
    }
    int w = 0, h = 0;
    if (!PngSize(file, w, h)) {
        ctx.Error(file.string() + " is not a PNG picture");
        return;
    }
    // The far edges may touch the border: in a picture 100 wide, x 0 with width 100 fits, while x
    // 1 with width 100 ends at 101 and is refused.
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.xMax() > static_cast<float>(w) || rect.yMax() > static_cast<float>(h)) {
        // From here the problem lies in the rectangle, so the error is placed under that field
        // instead of the texture.
        ctx.ReplaceField("rect");
        ctx.Error("[" + Number(rect.x) + ", " + Number(rect.y) + ", " + Number(rect.width) + ", " +
                  Number(rect.height) + "] is not inside the picture " + texture + " (" + std::to_string(w) +
                  " x " + std::to_string(h) + " pixels)");
    }
}

void Sprite::Bind(Engine::TypeBuilder<Sprite>& b) {
    b.Field("texture", &Sprite::texture)
        .Field("rect", &Sprite::rect)
        .Field("pivot", &Sprite::pivot)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Field("border", &Sprite::border);
}

} // namespace Engine
