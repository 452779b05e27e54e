#pragma once
// A number on a slider between a minimum and a maximum.
#include "toolkit/inspector/Agent.h"

#include <utility>

namespace VorplexTools::Velkor {

class SliderAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::Slider; }

    std::string currentText, minText, maxText;
    float slider = 0; // 0..1
    std::pair<float, float> range{0, 0};
    bool pointed = false; // a finger is on the slider

    using Agent::Load;
    void Load(float min, float max);
    // The slider moved to t (0..1): edits the value to min + (max - min) t, as a float.
    void Move(float t);
    void PointerDown() { pointed = true; }
    void PointerUp() { pointed = false; }

protected:
    void OnTick(float dt) override;
};

} // namespace VorplexTools::Velkor
