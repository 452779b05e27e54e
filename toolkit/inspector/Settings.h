#pragma once
// The inspector's look: colours, the text font, the two watch-button pictures and the sizes. H and P
// are the header and paragraph font sizes the whole window uses.
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"
#include "platform/resources/DataAsset.h"

#include <string>

namespace VorplexTools::Velkor {

class Settings : public Engine::DataAsset {
public:
    static void Bind(Engine::TypeBuilder<Settings>& b);

    Engine::Color button{0.26f, 0.59f, 0.98f, 1};
    Engine::Color back{0.85f, 0.25f, 0.25f, 1};
    Engine::Color forward{0.30f, 0.30f, 0.34f, 1};
    Engine::Color dark{0.13f, 0.13f, 0.15f, 1};
    std::string basic = "DejaVuSans"; // the text font
    std::string focus = "focus";      // picture of the watch button
    std::string close = "close";      // picture of the watch button while watching
    float size = 0.75f;
    float headerFontSize = 21;
    float parapgraphFontSize = 12;

    float H() const { return headerFontSize * size; }
    float P() const { return parapgraphFontSize * size; }
};

} // namespace VorplexTools::Velkor
