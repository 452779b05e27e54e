/*
 * Keeps the on state of toggles and makes those of one group exclusive. Both setters end in Apply,
 * which changes the state, updates the graphic, has the group turn the others off and only then
 * raises the event. The group last joined is in joined_, while group is the bound field that Awake
 * reads.
 */
#include "platform/ui/Toggle.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace Engine {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) out.push_back(toggle);
    return out;
}

// Apply refuses to turn off a group's last toggle while allowSwitchOff is false, so the flag is
// lifted for the loop.
void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles())
        t->SetIsOn(false);
    allowSwitchOff = keep;
}

// Apply sets isOn_ before calling this, so at least two toggles are on here and the last-one check
// does not stop the others from going off.
void ToggleGroup::NotifyOn(Toggle& on) {
    for (Toggle* t : ActiveToggles())
        if (t != &on) t->SetIsOn(false);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = joined_.Get())
        std::erase_if(old->toggles_, [this](const Weak<Toggle>& t) { return t.Is(this) || !t.Get(); });
    group.Reset(g);
    joined_.Reset(g);
    if (!g) return;
    g->toggles_.emplace_back(this);
    if (isOn_) g->NotifyOn(*this);
}

void Toggle::Awake() {
    UpdateGraphic();
    if (ToggleGroup* g = group.Get()) SetGroup(g);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = joined_.Get();
    // The last toggle of a group that needs one on stays on.
    if (!on && g && !g->allowSwitchOff && g->ActiveToggles().size() == 1) return;
    isOn_ = on;
    UpdateGraphic();
    if (on && g) g->NotifyOn(*this);
    if (notify) onValueChanged.Raise(on);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void ToggleGroup::Bind(Engine::TypeBuilder<ToggleGroup>& b) {
    b.Base<UIBehaviour>().Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void Toggle::Bind(Engine::TypeBuilder<Toggle>& b) {
    b.Base<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group);
}

} // namespace Engine
