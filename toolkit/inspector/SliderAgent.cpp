/*
 * Converts between a slider position and a value in the range: in 2 to 10, position 0.25 edits the
 * value to 4.
 */
#include "toolkit/inspector/SliderAgent.h"

#include <algorithm>

namespace VorplexTools::Velkor {

void SliderAgent::Load(float min, float max) {
    Agent::Load();
    range = {min, max};
    minText = ShortestFloat(min);
    maxText = ShortestFloat(max);
    slider = 0;
    currentText = Value().Text();
}

void SliderAgent::Move(float t) {
    slider = t;
    Edit(FieldValue::Float(range.first + (range.second - range.first) * t));
}

void SliderAgent::OnTick(float) {
    if (!Valid()) return;
    const FieldValue v = Value();
    // While a finger holds the slider, the value doesn't pull it back.
    if (!pointed) {
        const float span = range.second - range.first;
        // An empty range would divide by zero.
        slider = span == 0 ? 0 : std::clamp((v.AsFloat() - range.first) / span, 0.0f, 1.0f);
    }
    currentText = v.Text();
}

} // namespace VorplexTools::Velkor
