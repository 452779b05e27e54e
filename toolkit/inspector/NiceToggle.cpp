/*
 * Refresh sets the label at once but only aims the colours and knob, which Tick then eases there
 * or Teleport puts in place.
 */
#include "toolkit/inspector/NiceToggle.h"

#include <algorithm>

namespace VorplexTools::Velkor {

void NiceToggle::Initialize(bool v) {
    value = v;
    Refresh();
    Teleport();
}

void NiceToggle::Press() {
    value = !value;
    // Listeners run before Refresh, so they get the new value while the label is still the old
    // one.
    pressed.Raise(value);
    Refresh();
}

void NiceToggle::Refresh() {
    const StateSettings& s = value ? trueSet : falseSet;
    text = s.text;
    targetText_ = s.textColor;
    targetBack_ = s.backColor;
    alignLeft = value;
    // With the default sizes this is 75 - 24 + 20 = 71, so the knob rests at 71 or -71.
    const float x = backSize.x / 2 - knobSize.x / 2 + offset;
    position = value ? x : -x;
}

void NiceToggle::Teleport() {
    backColor = targetBack_;
    textColor = targetText_;
    p = position;
}

void NiceToggle::Tick(float dt) {
    // The clamp stops a long frame from overshooting: from 0.2 s on, the colours land exactly on
    // target.
    const float colour = std::clamp(5 * dt, 0.0f, 1.0f);
    const float knob = std::clamp(10 * dt, 0.0f, 1.0f);
    backColor += (targetBack_ - backColor) * colour;
    textColor += (targetText_ - textColor) * colour;
    p += (position - p) * knob;
}

} // namespace VorplexTools::Velkor
