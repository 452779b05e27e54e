/*
 * Keeps a chosen index within a list of options, mirrors its text into a caption and finds the row
 * of the open list under a point. Setting an index goes through Apply, which stores it and
 * refreshes the caption before raising the event, so a handler already reads the new value. Rows
 * are not objects: their rectangles are computed from the drop-down's own when asked for.
 */
#include "platform/ui/Dropdown.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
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
    // With three options, 7 becomes 2 and -1 becomes 0. The empty list is handled apart because
    // std::clamp must not get an upper bound (-1) below its lower one.
    index = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    const bool changed = index != value_;
    value_ = index;
    // Done even when the index stays the same, since the option's text may have changed.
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
    // `options` is public and may have shrunk since the index was stored.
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
    // The event is raised while the list still counts as expanded; Hide comes last.
    SetValue(index);
    Hide();
}

Rect Dropdown::OptionRect(int index) const {
    const RectTransform* rt = Owner().GetComponent<RectTransform>();
    if (!rt) return {};
    const Rect r = rt->GetRect();
    // Row 0 starts at the bottom edge and y points up: with yMin -15 and height 30, row 0 spans
    // -45 to -15 and row 1 spans -75 to -45.
    const float top = r.yMin() - r.height * static_cast<float>(index);
    return {r.xMin(), top - r.height, r.width, r.height};
}

int Dropdown::OptionAt(Vector2 worldPoint) const {
    const RectTransform* rt = Owner().GetComponent<RectTransform>();
    if (!expanded_ || !rt) return -1;
    rt->WorldCorners(); // brings the transforms up to date
    const Vector3 local = GetTransform().InverseTransformPoint({worldPoint.x, worldPoint.y, 0});
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (OptionRect(i).Contains({local.x, local.y})) return i;
    return -1;
}

void Dropdown::OnPointerClick(const PointerEventData& e) {
    if (!expanded_) {
        Show();
        return;
    }
    const int option = OptionAt(e.position);
    // A press on one row released on another closes the list without choosing.
    if (option >= 0 && option == OptionAt(e.pressPosition))
        Choose(option);
    else
        Hide();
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
