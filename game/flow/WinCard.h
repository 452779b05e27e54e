#pragma once
// The result card of a won location: its title ("Location 1 complete"), what the next location
// holds, a line when play first goes back to locations already played, and the continue button, which
// closes the success view onto the main menu of the next location.
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
} // namespace Engine

class WinCard : public Engine::Component {
public:
    // Scene data. The formats are those of LocationPlace::Format; `_holds` has a line per location
    // of the sequence, in its order.
    Engine::Weak<Engine::Text> _title, _next, _repeat;
    std::string _titleFormat, _nextFormat, _repeatFormat;
    std::vector<std::string> _holds;

    // Fills the card for the location at `wonIndex`, the next being `wonIndex` + 1.
    void Fill(int wonIndex);
    // The continue button.
    void Continue();

    static void Bind(Engine::TypeBuilder<WinCard>& b);
};
