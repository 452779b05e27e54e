/*
 * Binds the stored settings to names in the reflection registry. Each string is the key its member
 * is found under, and the sizes H and P are computed from bound fields, so they need no entry.
 */
#include "toolkit/inspector/Settings.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools::Velkor {

void Settings::Bind(Engine::TypeBuilder<Settings>& b) {
    b.Field("button", &Settings::button)
        .Field("back", &Settings::back)
        .Field("forward", &Settings::forward)
        .Field("dark", &Settings::dark)
        .Field("basic", &Settings::basic)
        .Field("focus", &Settings::focus)
        .Field("close", &Settings::close)
        .Field("size", &Settings::size)
        .Field("headerFontSize", &Settings::headerFontSize)
        .Field("parapgraphFontSize", &Settings::parapgraphFontSize);
}

} // namespace VorplexTools::Velkor
