/*
 * Splits a vector over number inputs and, when one of them is edited, rebuilds the whole vector
 * from the shown ones.
 */
#include "toolkit/inspector/VectorAgent.h"

namespace VorplexTools::Velkor {

void VectorAgent::Load() {
    LoadHolding(Value());
}

void VectorAgent::LoadHolding(const FieldValue& v) {
    Agent::Load();
    value = v;
    // Hidden first, so that a 2D vector loaded after a 3D one doesn't keep the third input.
    for (InputFieldAgent& input : inputs)
        input.shown = false;
    x = y = z = 0;
    // Any other kind leaves the editor with no inputs shown.
    if (v.kind != ValueKind::Vector2 && v.kind != ValueKind::Vector3) return;
    count = v.kind == ValueKind::Vector3 ? 3 : 2;
    const Engine::Vector3 c = v.AsVector();
    static const char* const names[] = {"x", "y", "z"};
    for (int i = 0; i < count; ++i) {
        InputFieldAgent& input = inputs[static_cast<std::size_t>(i)];
        input.manager = manager;
        input.linked = true;
        input.field = names[i];
        input.LoadHolding(FieldValue::Float(c[i]));
        input.shown = true;
        // Drops the handler of an earlier load, so one edit compiles the vector once.
        input.onEdit.Clear();
        input.onEdit.Add([this] { Compile(); });
    }
}

void VectorAgent::Compile() {
    x = inputs[0].value.AsFloat();
    y = inputs[1].value.AsFloat();
    z = inputs[2].shown ? inputs[2].value.AsFloat() : 0;
    Edit(count == 3 ? FieldValue::Vector3({x, y, z}) : FieldValue::Vector2({x, y}));
}

void VectorAgent::OnTick(float dt) {
    for (InputFieldAgent& input : inputs)
        if (input.shown) input.Tick(dt);
}

} // namespace VorplexTools::Velkor
