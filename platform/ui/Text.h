#pragma once
// A text label: its text, font size, style, colour and where it sits in its rectangle.
#include "platform/reflection/Binding.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace Engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
void Bind(Engine::TypeBuilder<TextAnchor>& b);

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
void Bind(Engine::TypeBuilder<FontStyle>& b);

class Text : public Graphic {
public:
    static void Bind(Engine::TypeBuilder<Text>& b);
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

    std::string text;
    std::string font; // font file under assets/, for the renderer; empty: the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
};

} // namespace Engine
