/*
 * Edits an enumeration through two parallel lists, names for display and values for storage, which
 * List fills together. Load takes the type from the field, LoadHolding from the caller, and OnTick
 * keeps the selection in step with a live target.
 */
#include "toolkit/inspector/DropAgent.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools::Velkor {

void DropAgent::Load() {
    Agent::Load();
    if (!Valid()) return;
    const FieldValue v = Value();
    if (v.kind == ValueKind::Enum && v.enumType) List(*v.enumType, v);
}

void DropAgent::LoadHolding(const Engine::TypeInfo& enumType, const FieldValue& v) {
    Agent::Load();
    List(enumType, v);
}

void DropAgent::List(const Engine::TypeInfo& enumType, const FieldValue& v) {
    type = &enumType;
    dropdown.clear();
    values.clear();
    for (const Engine::EnumMember& m : enumType.enumMembers) {
        dropdown.push_back(m.name);
        values.push_back(m.value);
    }
    content = 100.0f * static_cast<float>(values.size());
    selected = 0;
    value = v;
    Select(v.AsEnum());
}

void DropAgent::Choose(int i) {
    // Without a listed type there is nothing to choose from, and an index outside the list is
    // ignored.
    if (!type || i < 0 || i >= static_cast<int>(values.size())) return;
    selected = i;
    Edit(FieldValue::Enum(*type, values[static_cast<std::size_t>(i)]));
}

void DropAgent::Select(std::int64_t member) {
    // A value that matches no member leaves the selection as it was; of members sharing a value,
    // the last is selected.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == member) selected = static_cast<int>(i);
}

void DropAgent::OnTick(float) {
    if (Valid() && type) Select(Value().AsEnum());
}

} // namespace VorplexTools::Velkor
