/*
 * Turns a label's string into positioned glyphs. LayoutText has Style decode the text and resolve
 * the tags into characters that carry their own size, weight and colour, then measures each one
 * against a font atlas while filling lines. A second pass takes the height and visible width of
 * each line, and a third places the glyphs from the top line down according to the alignment.
 * Sizes and positions are in label units with y up; the atlas pixel size affects sharpness and is
 * divided out again through a units-per-pixel factor.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Engine {

namespace {

struct StyledChar {
    char32_t cp;
    float size;
    bool bold, italic;
    Color color;
};

// Gives -1 for anything that is not a hex digit, so callers must test the digits before doing
// arithmetic with them.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The parameter is an unsigned char because tolower is undefined for negative values other than
// EOF, which a plain char may hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Turns text into styled characters; tags change the style of what follows.
std::vector<StyledChar> Style(const TextSettings& s) {
    // Decoding comes first so that an index means one character and a tag search cannot land
    // inside a multi-byte sequence.
    const std::u32string text = DecodeUtf8(s.text);
    std::vector<StyledChar> out;
    // Sizes and colours are stacks whose bottom entry is the label's own value. Closing tags leave
    // that entry in place, so back() is valid throughout.
    std::vector<float> sizes{s.fontSize};
    std::vector<Color> colors{s.color};
    int bold = (s.style == FontStyle::Bold || s.style == FontStyle::BoldAndItalic) ? 1 : 0;
    int italic = (s.style == FontStyle::Italic || s.style == FontStyle::BoldAndItalic) ? 1 : 0;
    // The label's own style is the floor for the counters. In a bold label <b> raises the count to
    // 2, </b> brings it back to 1, and a further </b> leaves it at 1.
    const int baseBold = bold, baseItalic = italic;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (s.richText && text[i] == U'<') {
            const std::size_t end = text.find(U'>', i);
            // A '<' with no '>' after it falls through and is drawn as a character.
            if (end != std::u32string::npos) {
                std::string tag;
                bool ascii = true;
                for (std::size_t k = i + 1; k < end; ++k) {
                    // A tag with non-ASCII characters must be refused, because the narrowing below
                    // drops the high bits: U+0162 would become 0x62 and read as "b".
                    ascii = ascii && text[k] < 0x80;
                    tag.push_back(static_cast<char>(text[k]));
                }
                const std::string name = Lower(tag.substr(0, tag.find('=')));
                const std::string value =
                    tag.find('=') == std::string::npos ? "" : tag.substr(tag.find('=') + 1);
                std::string unquoted = value;
                if (unquoted.size() >= 2 && (unquoted.front() == '"' || unquoted.front() == '\''))
                    unquoted = unquoted.substr(1, unquoted.size() - 2);
                bool known = ascii;
                Color c;
                if (!known) {
                } else if (name == "b") {
                    ++bold;
                } else if (name == "/b") {
                    bold = std::max(baseBold, bold - 1);
                } else if (name == "i") {
                    ++italic;
                } else if (name == "/i") {
                    italic = std::max(baseItalic, italic - 1);
                } else if (name == "color" && ParseTagColor(unquoted, c)) {
                    // The tag's alpha is multiplied by the label's, so coloured words fade with
                    // the rest: 0.5 in a label at 0.5 gives 0.25.
                    colors.push_back(Color(c.r, c.g, c.b, c.a * s.color.a));
                } else if (name == "/color") {
                    // A surplus closing tag changes nothing but still counts as known, so it is
                    // not shown as text.
                    if (colors.size() > 1) colors.pop_back();
                } else if (name == "size" && !unquoted.empty()) {
                    char* stop = nullptr;
                    const float v = std::strtof(unquoted.c_str(), &stop);
                    // The number must use up the whole value and lie strictly between 0 and 1000.
                    // "20" is accepted, while "20px" makes the tag plain text.
                    known = stop && *stop == 0 && v > 0 && v < 1000;
                    if (known) sizes.push_back(v);
                } else if (name == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (name == "sprite" || tag.rfind("sprite ", 0) == 0) {
                    // Pictures inside text are not drawn.
                } else {
                    known = false;
                }
                if (known) {
                    // The loop's own increment then steps past the '>'.
                    i = end;
                    continue;
                }
            }
        }
        // For a refused tag this emits just the '<'. Reading goes on with the next character, so
        // the rest of the tag appears as text.
        out.push_back({text[i], sizes.back(), bold > 0, italic > 0, colors.back()});
    }
    return out;
}

// A character together with the atlas it was measured in, kept so that the placing pass uses the
// same scale and advance as the wrapping pass.
struct Measured {
    StyledChar c;
    const FontAtlas* atlas;
    float upp; // units per atlas pixel
    float advance;
};

} // namespace

// Reads a lead byte, then its continuation bytes, six bits each. E2 82 AC starts with 2, becomes
// 0x82 and ends as U+20AC.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The top bits of the lead byte give the number of continuation bytes; -1 marks a stray
        // continuation byte or an invalid lead.
        const int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        bool ok = extra > 0 && i + static_cast<std::size_t>(extra) < n;
        // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes.
        char32_t cp = ok ? static_cast<char32_t>(b & (0x3F >> extra)) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The smallest code point each length may encode, which rejects overlong forms: C0 80
        // decodes to 0, below 0x80. The test below must check ok first, since extra can be -1 and
        // would index outside the table.
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD); // one replacement per bad lead byte; the rest is read again
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Names are matched without regard to case, and out is written only on success, so a caller's
// colour survives a failed parse.
bool ParseTagColor(const std::string& value, Color& out) {
    static const std::map<std::string, Color> names = {{"aqua", {0, 1, 1, 1}},
                                                       {"black", {0, 0, 0, 1}},
                                                       {"blue", {0, 0, 1, 1}},
                                                       {"brown", {0.65f, 0.16f, 0.16f, 1}},
                                                       {"cyan", {0, 1, 1, 1}},
                                                       {"darkblue", {0, 0, 0.63f, 1}},
                                                       {"fuchsia", {1, 0, 1, 1}},
                                                       {"green", {0, 0.5f, 0, 1}},
                                                       {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                       {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                       {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
                                                       {"lime", {0, 1, 0, 1}},
                                                       {"magenta", {1, 0, 1, 1}},
                                                       {"maroon", {0.5f, 0, 0, 1}},
                                                       {"navy", {0, 0, 0.5f, 1}},
                                                       {"olive", {0.5f, 0.5f, 0, 1}},
                                                       {"orange", {1, 0.65f, 0, 1}},
                                                       {"purple", {0.5f, 0, 0.5f, 1}},
                                                       {"red", {1, 0, 0, 1}},
                                                       {"silver", {0.75f, 0.75f, 0.75f, 1}},
                                                       {"teal", {0, 0.5f, 0.5f, 1}},
                                                       {"white", {1, 1, 1, 1}},
                                                       {"yellow", {1, 1, 0, 1}}};
    if (value.empty()) return false;
    if (value[0] != '#') {
        auto it = names.find(Lower(value));
        if (it == names.end()) return false;
        out = it->second;
        return true;
    }
    const std::string hex = value.substr(1);
    // Checking each digit up front lets the two helpers below combine Hex results without meeting
    // a -1.
    for (char c : hex)
        if (Hex(c) < 0) return false;
    auto pair = [&](std::size_t at) {
        return static_cast<float>(Hex(hex[at]) * 16 + Hex(hex[at + 1])) / 255.0f;
    };
    // Multiplying by 17 doubles the digit, as the short form means: "a" is 10, giving 170, the
    // same as "aa".
    auto single = [&](std::size_t at) { return static_cast<float>(Hex(hex[at]) * 17) / 255.0f; };
    if (hex.size() == 3 || hex.size() == 4) {
        out = Color(single(0), single(1), single(2), hex.size() == 4 ? single(3) : 1.0f);
        return true;
    }
    if (hex.size() == 6 || hex.size() == 8) {
        out = Color(pair(0), pair(2), pair(4), hex.size() == 8 ? pair(6) : 1.0f);
        return true;
    }
    return false;
}

// Empty text still yields one empty line, so the block then has the height of a line whenever the
// label's font has an atlas.
TextBlock LayoutText(const TextSettings& s, FontLibrary& fonts) {
    TextBlock block;
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1;
    auto atlasFor = [&](float size, bool bold, float& upp) -> const FontAtlas* {
        // Atlases are requested in whole pixels, at least 1. Size 14 at 1.5 pixels per unit asks
        // for 21.
        const int pixels = std::max(1, static_cast<int>(std::lround(size * ppu)));
        const FontAtlas* atlas = fonts.Atlas(s.font, bold, pixels);
        // Dividing by the atlas's actual pixel size keeps the text at the requested size even
        // where rounding changed the raster size.
        upp = atlas ? size / static_cast<float>(atlas->PixelSize()) : 0;
        return atlas;
    };

    // lines and widths grow together, and widths[i] is the sum of the advances in lines[i],
    // trailing spaces included.
    std::vector<std::vector<Measured>> lines(1);
    std::vector<float> widths(1, 0);
    const bool wrap = s.rect.width > 0;
    for (const StyledChar& c : Style(s)) {
        if (c.cp == U'\n') {
            lines.emplace_back();
            widths.push_back(0);
            continue;
        }
        if (c.cp == U'\r') continue;
        float upp = 0;
        const FontAtlas* atlas = atlasFor(c.size, c.bold, upp);
        // A character whose font gives no atlas is dropped here, so the later passes can use the
        // atlas pointer without a test.
        if (!atlas) continue;
        const char32_t shown = c.cp == U'\t' ? U' ' : c.cp;
        const float advance = atlas->Find(shown).advance * upp;
        Measured m{c, atlas, upp, advance};
        m.c.cp = shown;
        std::vector<Measured>& line = lines.back();
        // Spaces may hang past the edge, and an empty line accepts any character, so each break
        // makes progress. The tolerance stops rounding from wrapping text that fits exactly. With
        // width 50 and advances of 10, "ab cdef" overflows at "e": "ab " stays, "cd" is carried,
        // and "e" brings the new line to 30.
        if (wrap && !line.empty() && shown != U' ' && widths.back() + advance > s.rect.width + 1e-3f) {
            // Break after the line's last space; a word alone on its line is cut where it overflows.
            std::size_t space = line.size();
            for (std::size_t k = line.size(); k-- > 0;)
                if (line[k].c.cp == U' ') {
                    space = k;
                    break;
                }
            std::vector<Measured> carried;
            if (space < line.size()) {
                carried.assign(line.begin() + static_cast<std::ptrdiff_t>(space) + 1, line.end());
                // The space itself stays on the old line, where the alignment pass discounts it.
                line.erase(line.begin() + static_cast<std::ptrdiff_t>(space) + 1, line.end());
            }
            float w = 0;
            for (const Measured& x : line)
                w += x.advance;
            widths.back() = w;
            lines.push_back(std::move(carried));
            float carriedWidth = 0;
            for (const Measured& x : lines.back())
                carriedWidth += x.advance;
            widths.push_back(carriedWidth);
        }
        // The line is fetched anew because a wrap has added to lines, which can reallocate and
        // leave the earlier reference dangling.
        lines.back().push_back(m);
        widths.back() += advance;
    }

    // Line metrics; an empty line is as tall as the label's own size.
    float baseUpp = 0;
    const FontAtlas* base =
        atlasFor(s.fontSize, s.style == FontStyle::Bold || s.style == FontStyle::BoldAndItalic, baseUpp);
    struct LineMetrics {
        float ascent = 0, height = 0, width = 0;
    };
    std::vector<LineMetrics> metrics;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LineMetrics lm;
        // Mixed sizes share one line, so the largest ascent sets the baseline and the largest line
        // height sets the spacing.
        for (const Measured& m : lines[i]) {
            lm.ascent = std::max(lm.ascent, m.atlas->Ascent() * m.upp);
            lm.height = std::max(lm.height, m.atlas->LineHeight() * m.upp);
        }
        if (lines[i].empty() && base) {
            lm.ascent = base->Ascent() * baseUpp;
            lm.height = base->LineHeight() * baseUpp;
        }
        // Trailing spaces take no room when aligning.
        float w = widths[i];
        // Only the width used for alignment shrinks; the spaces stay in the line.
        for (std::size_t k = lines[i].size(); k-- > 0 && lines[i][k].c.cp == U' ';)
            w -= lines[i][k].advance;
        lm.width = std::max(0.0f, w);
        metrics.push_back(lm);
        block.height += lm.height;
        block.lineWidths.push_back(lm.width);
    }

    // Relies on the anchors being numbered row by row, three to a row: 4 gives column 1 and row 1,
    // the centre.
    const int a = static_cast<int>(s.alignment);
    const int column = a % 3; // left, centre, right
    const int row = a / 3;    // upper, middle, lower
    // Since y points up, text starts at yMax and moves down. A middle-aligned block taller than
    // the rectangle sticks out equally above and below.
    float top = s.rect.yMax();
    if (row == 1) top = s.rect.center().y + block.height * 0.5f;
    if (row == 2) top = s.rect.yMin() + block.height;
    float cursor = top;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineMetrics& lm = metrics[i];
        const float baseline = cursor - lm.ascent;
        cursor -= lm.height;
        float x = s.rect.xMin();
        if (column == 1) x = s.rect.center().x - lm.width * 0.5f;
        if (column == 2) x = s.rect.xMax() - lm.width;
        for (const Measured& m : lines[i]) {
            // Spaces move the pen but emit no glyph. The emitted glyphs point into the atlas, so a
            // block must not be used after its atlas is gone.
            if (m.c.cp != U' ')
                block.glyphs.push_back(
                    {m.atlas, &m.atlas->Find(m.c.cp), Vector2(x, baseline), m.upp, m.c.color, m.c.italic});
            x += m.advance;
        }
    }
    return block;
}

} // namespace Engine
