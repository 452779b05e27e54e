/*
 * Steps a number up or down from two buttons, reading the present value and sending the result
 * through Edit.
 */
#include "toolkit/inspector/CounterAgent.h"

namespace VorplexTools::Velkor {

void CounterAgent::Load(float s) {
    Agent::Load();
    step = s;
    backwardText = "-" + ShortestFloat(s);
    forwardText = "+" + ShortestFloat(s);
    currentText = Value().Text();
}

void CounterAgent::Press(int direction) {
    const FieldValue v = Value();
    // The step is rounded before it is applied, so on an int 1.5 moves by 2 and 0.5 by 0.
    if (v.kind == ValueKind::Int)
        Edit(FieldValue::Int(v.AsInt() + direction * RoundHalfToEven(step)));
    else if (v.kind == ValueKind::Float)
        Edit(FieldValue::Float(v.AsFloat() + static_cast<float>(direction) * step));
    currentText = Value().Text();
}

void CounterAgent::OnTick(float) {
    currentText = Value().Text();
}

} // namespace VorplexTools::Velkor
