#pragma once
// A text that names the location stored to be played next ("LOCATION 2"), or the one played again
// once the sequence has run out ("LOCATION 2 AGAIN"); it follows the stored index every frame.
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <string>

namespace Engine {
class Text;
} // namespace Engine

class LocationLabel : public Engine::Component {
public:
    // Scene data: the formats of LocationPlace::Format.
    std::string _format;
    std::string _repeatFormat;

    // Writes the text for `levelIndex` now.
    void Refresh(int levelIndex);

    static void Bind(Engine::TypeBuilder<LocationLabel>& b);

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Weak<Engine::Text> text_;
    int shown_ = -1;
};
