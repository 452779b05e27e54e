/*
 * Checks that a sprite file loads only if its picture is a PNG inside the assets folder and its
 * rectangle fits that picture. Each row writes pictures and a Pic.json into a temporary assets
 * folder, loads it through a ResourceStore, and looks at the sprite or at the error text.
 */
#include "tests/support/TempAssets.h"

#include "platform/reflection/Reflection.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UITypes.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// The start of a PNG file of `width` x `height` pixels: its signature and header, which is what a
// sprite file is checked against.
std::string PngHead(std::uint32_t width, std::uint32_t height) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    // The explicit length is needed: the literal starts with zero bytes, and without it the string
    // would end at the first one.
    s += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores its numbers with the highest byte first, so 64 becomes 00 00 00 40.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            s += static_cast<char>((v >> shift) & 0xff);
    s += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    return s;
}

} // namespace

TEST(Sprite, AFileMustNameAPngOfTheAssetsFolderThatHoldsItsRectangle) {
    // Done before any load, so that the type name in Pic.json can be resolved.
    RegisterPlatformUITypes(Registry::Get());
    struct Case {
        const char* name;
        const char* fields;
        std::vector<std::string> inError; // empty: the sprite loads
    };
    // The rectangle is x, y, width, height and may touch the edge: 32 + 32 = 64 and 16 + 16 = 32
    // still fit the 64 x 32 picture, while a height of 64 does not.
    const Case cases[] = {
        {"a picture that holds the rectangle", R"("texture": "pics/icon.png", "rect": [0, 0, 64, 32])", {}},
        {"a part of it", R"("texture": "pics/icon.png", "rect": [32, 16, 32, 16])", {}},
        {"a missing file",
         R"("texture": "pics/gone.png", "rect": [0, 0, 8, 8])",
         {"Pic.json: texture: no picture file", "pics/gone.png"}},
        {"a file that is not a PNG",
         R"("texture": "pics/notes.png", "rect": [0, 0, 8, 8])",
         {"texture:", "pics/notes.png is not a PNG picture"}},
        {"a rectangle past the picture's edge",
         R"("texture": "pics/icon.png", "rect": [0, 0, 64, 64])",
         {"rect: [0, 0, 64, 64] is not inside the picture pics/icon.png (64 x 32 pixels)"}},
        {"no picture at all", R"("rect": [0, 0, 8, 8])", {"texture: a sprite needs a picture"}},
        {"a path out of the folder",
         R"("texture": "../icon.png", "rect": [0, 0, 8, 8])",
         {"\"../icon.png\" is not a path inside the assets folder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempAssets dir;
        dir.Write("pics/icon.png", PngHead(64, 32));
        dir.Write("pics/notes.png", "just some words, long enough to read a header from");
        // Seen from resources/, where Pic.json lies, "../icon.png" would lead to this picture, and
        // the row's rectangle would fit it; the path is refused all the same.
        dir.Write("icon.png", PngHead(8, 8));
        dir.Write("resources/Pic.json", std::string(R"({"type": "Sprite", "fields": {)") + c.fields + "}}");
        ResourceStore store(dir.Root());
        std::string error;
        const Sprite* sprite = store.Load<Sprite>("Pic", &error);
        if (c.inError.empty()) {
            ASSERT_NE(sprite, nullptr) << error;
            EXPECT_EQ(sprite->texture, "pics/icon.png");
            continue;
        }
        EXPECT_EQ(sprite, nullptr);
        for (const std::string& part : c.inError)
            EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}
