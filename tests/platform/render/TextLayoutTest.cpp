/*
 * Checks the way from bytes to placed glyphs: UTF-8 decoding, font atlases, line wrapping,
 * alignment and rich-text tags. Expected positions are worked out from widths, heights and ascents
 * that the layout itself reports, so they do not depend on one font's exact measures. The y axis
 * points up, so the first line has the highest baseline.
 */
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// GoogleTest builds a new Fixture for each test, so no atlas is carried over from one test to the
// next.
struct Fixture : ::testing::Test {
    FontLibrary fonts{std::filesystem::temp_directory_path()};

    TextSettings Settings(const std::string& text, Rect rect, TextAnchor alignment = TextAnchor::UpperLeft) {
        TextSettings s;
        s.text = text;
        s.fontSize = 20;
        s.rect = rect;
        s.alignment = alignment;
        return s;
    }
    // The glyphs' pen positions on each distinct baseline, top line first.
    static std::vector<float> Baselines(const TextBlock& b) {
        // A glyph is compared only with the last baseline found, which relies on glyphs arriving
        // line by line. A line without glyphs leaves no entry.
        std::vector<float> ys;
        for (const LaidGlyph& g : b.glyphs)
            if (ys.empty() || std::abs(ys.back() - g.pen.y) > 1e-3f) ys.push_back(g.pen.y);
        return ys;
    }
};

} // namespace

TEST(TextLayout, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("Gold \xC3\xA9t\xC3\xA9"), U"Gold \u00E9t\u00E9");
    // The literal is split because a hex escape takes in all the hex digits that follow, so the 5
    // would become part of the last byte.
    EXPECT_EQ(DecodeUtf8("\xE2\x82\xAC"
                         "5"),
              U"\u20AC5");
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");                     // cut short
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");             // overlong
    // These three bytes would decode to D800, which UTF-8 does not allow. Each is replaced on its
    // own, and decoding picks up again at the x.
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80x"), U"\uFFFD\uFFFD\uFFFDx"); // a surrogate
}

TEST_F(Fixture, TheDefaultFontCoversLatin1AndShowsAQuestionMarkForTheRest) {
    const FontAtlas* atlas = fonts.Atlas("", false, 20);
    ASSERT_NE(atlas, nullptr) << "DejaVu Sans is missing (fonts-dejavu-core)";
    for (char32_t c : {U'A', U'\u00E9', U'\u00DF', U'\u00FF', U'\u20AC'})
        EXPECT_TRUE(atlas->Has(c)) << static_cast<int>(c);
    // The addresses are compared: a character the font lacks gets the question mark's own entry,
    // not a copy.
    EXPECT_EQ(&atlas->Find(U'\u4E2D'), &atlas->Find(U'?'));
    EXPECT_NE(fonts.Atlas("", true, 20), atlas); // bold is its own face
    // The same font, weight and size give the same atlas again, and its pointer stays valid after
    // the bold one was made.
    EXPECT_EQ(fonts.Atlas("", false, 20), atlas);
    EXPECT_EQ(fonts.Atlas("missing.ttf", false, 20), nullptr);
}

TEST_F(Fixture, WordsWrapAtTheRectangleWidthAndLongWordsAreCut) {
    const TextBlock one = LayoutText(Settings("gold rush", {0, 0, 1000, 100}), fonts);
    ASSERT_EQ(one.lineWidths.size(), 1u);
    // The measured width serves as the yardstick: 0.7 of it is too little for both words but
    // enough for either one.
    const float width = one.lineWidths[0];
    const TextBlock two = LayoutText(Settings("gold rush", {0, 0, width * 0.7f, 100}), fonts);
    ASSERT_EQ(two.lineWidths.size(), 2u);
    EXPECT_EQ(Baselines(two).size(), 2u);
    for (float w : two.lineWidths)
        EXPECT_LE(w, width * 0.7f);
    // A word wider than the line is cut where it overflows, not lost.
    const TextBlock cut = LayoutText(Settings("goldgoldgold", {0, 0, width * 0.5f, 100}), fonts);
    EXPECT_GE(cut.lineWidths.size(), 2u);
    EXPECT_EQ(cut.glyphs.size(), 12u);
    // An explicit line break, and an empty line that still takes its height.
    const TextBlock breaks = LayoutText(Settings("a\n\nb", {0, 0, 1000, 100}), fonts);
    ASSERT_EQ(breaks.lineWidths.size(), 3u);
    const std::vector<float> ys = Baselines(breaks);
    // Three lines but two baselines, since the empty line has no glyph.
    ASSERT_EQ(ys.size(), 2u);
    // The lines share the block's height equally, and a and b are two lines apart: two thirds of
    // it.
    EXPECT_NEAR(ys[0] - ys[1], 2 * breaks.height / 3, 1e-3);
}

TEST_F(Fixture, AlignmentPlacesTheBlockInTheRectangle) {
    // The rectangle is centred on the origin, x -100..100 and y -50..50, so centred text starts at
    // -w / 2 and right-aligned text at 100 - w.
    const Rect r{-100, -50, 200, 100};
    const TextBlock left = LayoutText(Settings("Sell", r, TextAnchor::UpperLeft), fonts);
    const TextBlock centre = LayoutText(Settings("Sell", r, TextAnchor::MiddleCenter), fonts);
    const TextBlock right = LayoutText(Settings("Sell", r, TextAnchor::LowerRight), fonts);
    const float w = left.lineWidths[0];
    EXPECT_FLOAT_EQ(left.glyphs.front().pen.x, -100);
    EXPECT_NEAR(centre.glyphs.front().pen.x, -w / 2, 1e-3);
    EXPECT_NEAR(right.glyphs.front().pen.x, 100 - w, 1e-3);
    // Upper: the line's top at the top; middle: centred; lower: the line's bottom at the bottom.
    const float ascent = left.glyphs.front().atlas->Ascent() * left.glyphs.front().unitsPerPixel;
    // The pen sits on the baseline, one ascent below the line's top. That top is at 50, at half
    // the height, or at -50 plus the height.
    EXPECT_NEAR(left.glyphs.front().pen.y, 50 - ascent, 1e-3);
    EXPECT_NEAR(centre.glyphs.front().pen.y, left.height / 2 - ascent, 1e-3);
    EXPECT_NEAR(right.glyphs.front().pen.y, -50 + right.height - ascent, 1e-3);
}

TEST_F(Fixture, RichTextTagsStyleWhatTheyEncloseAndUnknownTagsAreText) {
    TextSettings s =
        Settings("<b>5</b> <color=#ff000080>gold</color> <size=40>!</size><sprite=0>", {0, 0, 1000, 100});
    s.color = Color(0, 0, 0, 1);
    const TextBlock b = LayoutText(s, fonts);
    // Spaces yield no glyph, and the sprite tag is consumed without leaving one.
    ASSERT_EQ(b.glyphs.size(), 6u); // 5, g, o, l, d, !
    EXPECT_EQ(b.glyphs[0].atlas, fonts.Atlas("", true, 20));
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.5.
    EXPECT_EQ(b.glyphs[1].color, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(b.glyphs[4].color, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(b.glyphs[5].color, Color(0, 0, 0, 1));
    EXPECT_EQ(b.glyphs[5].atlas->PixelSize(), 40);

    s.text = "<blink>x</blink> <color=nope>y";
    // The first tag pair with its x has 7 + 1 + 8 = 16 characters, the second tag with its y 12 +
    // 1 = 13. The space between adds no glyph. A known tag with an unreadable value counts as text
    // too.
    EXPECT_EQ(LayoutText(s, fonts).glyphs.size(), 29u); // every character of the unknown tags shows
    s.richText = false;
    s.text = "<b>x</b>";
    EXPECT_EQ(LayoutText(s, fonts).glyphs.size(), 8u);
}

TEST(TextLayout, TagColoursReadHexAndNames) {
    Color c;
    EXPECT_TRUE(ParseTagColor("#808080", c));
    EXPECT_NEAR(c.r, 128.0f / 255.0f, 1e-6);
    // In the short form each digit stands for a doubled one, so f means ff.
    EXPECT_TRUE(ParseTagColor("#f00", c));
    EXPECT_EQ(c, Color(1, 0, 0, 1));
    EXPECT_TRUE(ParseTagColor("Yellow", c));
    EXPECT_EQ(c, Color(1, 1, 0, 1));
    // Two or seven digits, a letter beyond f and an unlisted name are all refused.
    for (const char* bad : {"", "#12", "#ggg", "gold", "#1234567"})
        EXPECT_FALSE(ParseTagColor(bad, c)) << bad;
}
