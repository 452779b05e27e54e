/*
 * Describes the text label and its two enums to the reflection builder, pairing each string name
 * with an enumerator or a member pointer. The colour that a label's constructor sets is not bound
 * here; Text only names Graphic as its base.
 */
#include "platform/ui/Text.h"

#include "platform/reflection/Reflection.h"

namespace Engine {

void Bind(Engine::TypeBuilder<TextAnchor>& b) {
    b.Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
}

void Bind(Engine::TypeBuilder<FontStyle>& b) {
    b.Value("Normal", FontStyle::Normal)
        .Value("Bold", FontStyle::Bold)
        .Value("Italic", FontStyle::Italic)
        .Value("BoldAndItalic", FontStyle::BoldAndItalic);
}

// The names are plain strings, so renaming a member in C++ leaves its bound name as it was.
void Text::Bind(Engine::TypeBuilder<Text>& b) {
    b.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText);
}

} // namespace Engine
