#pragma once
// The debug window's rich text: runs of text with the size, boldness and colour that the tags
// <size=N>, <b> and <color=#rrggbb[aa]> around them set, pictures from <sprite name=X>, and line
// breaks. A closing tag ends the innermost open tag of its kind; an unknown tag is text.
#include "platform/base/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct RichRun {
    std::string text;   // empty for a sprite or a line break
    std::string sprite; // a picture's name
    bool lineBreak = false;
    std::optional<float> size; // none: the label's own size
    bool bold = false;
    std::optional<Color> color; // none: the label's own colour
};

std::vector<RichRun> ParseRichText(const std::string& text);
// The text without its tags (sprites as nothing, line breaks kept).
std::string PlainText(const std::string& text);

} // namespace Engine
