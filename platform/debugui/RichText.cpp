/*
 * Turns tagged text into a flat list of runs in one left-to-right pass. ParseRichText gathers
 * characters in a buffer and, at a newline or a recognised tag, flushes them as a run in the style
 * in force so far, then applies the tag. PlainText goes through the same parser, so both agree on
 * what counts as a tag.
 */
#include "platform/debugui/RichText.h"

#include <cstdlib>

namespace Engine {

namespace {

// Reads two hex digits per channel. For "#ff8000" the pairs ff, 80 and 00 give 1, 128/255 (about
// 0.5) and 0, and alpha keeps its initial 1; nine characters set alpha too.
std::optional<Color> HexColor(const std::string& v) {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    Color c{0, 0, 0, 1};
    for (std::size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
        char* end = nullptr;
        const std::string byte = v.substr(i, 2);
        const long n = std::strtol(byte.c_str(), &end, 16);
        // Both characters must have been consumed, so a pair such as "8g" is rejected rather than
        // read as 8.
        if (end != byte.c_str() + 2) return std::nullopt;
        c[static_cast<int>(k)] = static_cast<float>(n) / 255.0f;
    }
    return c;
}

// Sizes and colours are stacks, so that closing a tag brings back the enclosing value; bold needs
// only a nesting depth.
struct Style {
    std::vector<float> sizes;
    int bold = 0;
    std::vector<Color> colors;
};

} // namespace

std::vector<RichRun> ParseRichText(const std::string& text) {
    std::vector<RichRun> runs;
    Style style;
    std::string pending;
    // Has to run before a style change, because the run takes the style at the moment of the
    // flush. With nothing pending it adds no run, so adjacent tags leave no empty ones.
    auto flush = [&] {
        if (pending.empty()) return;
        RichRun r;
        r.text = std::move(pending);
        pending.clear();
        if (!style.sizes.empty()) r.size = style.sizes.back();
        r.bold = style.bold > 0;
        if (!style.colors.empty()) r.color = style.colors.back();
        runs.push_back(std::move(r));
    };
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            flush();
            RichRun br;
            br.lineBreak = true;
            runs.push_back(br);
            ++i;
            continue;
        }
        if (c == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") {
                    flush();
                    ++style.bold;
                } else if (tag == "/b") {
                    flush();
                    // A closing tag with nothing open changes nothing but is still removed from
                    // the text; size and colour do the same.
                    if (style.bold > 0) --style.bold;
                } else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    const float size = std::strtof(tag.c_str() + 5, &end);
                    // The whole remainder must be a number: "size=24" passes, while "size=" and
                    // "size=24px" stay text.
                    known = end && *end == '\0' && end != tag.c_str() + 5;
                    if (known) {
                        flush();
                        style.sizes.push_back(size);
                    }
                } else if (tag == "/size") {
                    flush();
                    if (!style.sizes.empty()) style.sizes.pop_back();
                } else if (tag.rfind("color=", 0) == 0) {
                    const auto color = HexColor(tag.substr(6));
                    known = color.has_value();
                    if (known) {
                        flush();
                        style.colors.push_back(*color);
                    }
                } else if (tag == "/color") {
                    flush();
                    if (!style.colors.empty()) style.colors.pop_back();
                } else if (tag.rfind("sprite name=", 0) == 0) {
                    flush();
                    RichRun s;
                    s.sprite = tag.substr(12);
                    if (!style.sizes.empty()) s.size = style.sizes.back();
                    runs.push_back(s);
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown or unclosed tag gives up just its '<' as text, and scanning goes on with the
        // next character, so a real tag starting inside it is still found.
        pending += c;
        ++i;
    }
    flush();
    return runs;
}

std::string PlainText(const std::string& text) {
    std::string out;
    for (const RichRun& r : ParseRichText(text))
        out += r.lineBreak ? std::string("\n") : r.text;
    return out;
}

} // namespace Engine
