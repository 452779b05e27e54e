#pragma once
// Lays a label's text out in its rectangle: UTF-8 decoded, rich-text tags applied (<b>, <i>,
// <color=#rrggbb[aa] or a name>, <size=N>; <sprite ...> draws nothing; an unknown tag is text),
// words wrapped at the rectangle's width (a word longer than a line is cut), explicit line breaks,
// and the block aligned as the label says. Lines that overflow the rectangle's height still show.
#include "platform/base/Math.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace Engine {

struct TextSettings {
    std::string text;
    std::string font; // empty: the default font
    float fontSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    Color color{0, 0, 0, 1};
    Rect rect; // in the label's own units, y up
    // Screen pixels per label unit: glyphs are rasterised at fontSize times this, so they stay sharp.
    float pixelsPerUnit = 1;
};

struct LaidGlyph {
    const FontAtlas* atlas;
    const FontAtlas::Glyph* glyph;
    Vector2 pen;         // the pen position on the baseline, label units
    float unitsPerPixel; // label units per atlas pixel
    Color color;
    bool italic;
};

struct TextBlock {
    std::vector<LaidGlyph> glyphs;
    std::vector<float> lineWidths; // label units
    float height = 0;              // of all lines
};

// Code points of UTF-8 text; a malformed sequence gives U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
// "#rgb", "#rrggbb", "#rrggbbaa" or a colour name ("red", "white"...); false when it is none.
bool ParseTagColor(const std::string& value, Color& out);

TextBlock LayoutText(const TextSettings& settings, FontLibrary& fonts);

} // namespace Engine
