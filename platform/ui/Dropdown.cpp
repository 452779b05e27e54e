#include "platform/ui/Dropdown.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Engine {

void Dropdown::SetValue(int index) {
    Apply(index, true);
}
void Dropdown::SetValueWithoutNotify(int index) {
    Apply(index, false);
}

void Dropdown::Apply(int index, bool notify) {
    index = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    const bool changed = index != value_;
    value_ = index;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Raise(index);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) return;
    const bool valid = value_ >= 0 && value_ < static_cast<int>(options.size());
    caption->SetText(valid ? options[static_cast<std::size_t>(value_)].text : std::string());
}

void Dropdown::Show() {
    if (IsInteractable() && !options.empty()) expanded_ = true;
}

void Dropdown::Hide() {
    expanded_ = false;
}

void Dropdown::Choose(int index) {
    if (!expanded_) return;
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (expanded_)
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    expanded_ = false;
}

void DropdownOption::Bind(Engine::TypeBuilder<DropdownOption>& b) {
    b.Field("text", &DropdownOption::text).Field("image", &DropdownOption::image);
}

void Dropdown::Bind(Engine::TypeBuilder<Dropdown>& b) {
    b.Base<Selectable>()
        .Field("options", &Dropdown::options)
        .Field("captionText", &Dropdown::captionText)
        .Field("value", &Dropdown::value_);
}

} // namespace Engine
