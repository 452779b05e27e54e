#include "toolkit/inspector/ToggleAgent.h"

namespace VorplexTools::Velkor {

void ToggleAgent::Load() {
    LoadShowing(Valid() && Value().AsBool());
}

void ToggleAgent::LoadShowing(bool shown) {
    Agent::Load();
    // Loading again would otherwise leave two handlers, and one press would edit twice.
    niceToggle.pressed.Clear();
    niceToggle.Initialize(shown);
    niceToggle.pressed.Add([this](bool v) { Edit(FieldValue::Bool(v)); });
}

} // namespace VorplexTools::Velkor
