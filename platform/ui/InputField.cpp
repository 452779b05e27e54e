/*
 * Holds the string of a text input with its focus state, and reports changes of both through
 * events. Typing and deleting build a new string from the current one and pass it to SetText, so
 * the limit, the labels and the change event are all handled in Apply. Update polls keys and
 * touches while the field is focused and ends the edit through DeactivateInputField, as does
 * disabling the field.
 */
#include "platform/ui/InputField.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cctype>

namespace Engine {

void InputField::SetText(std::string text) {
    Apply(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

// The cut comes before the comparison: with a limit of 3 and "abc" held, setting "abcd" counts as
// no change and raises nothing. The content type is not consulted here; only Type filters
// characters.
void InputField::Apply(std::string text, bool notify) {
    if (characterLimit > 0 && static_cast<int>(text.size()) > characterLimit)
        text.resize(static_cast<std::size_t>(characterLimit));
    const bool changed = text != text_;
    text_ = std::move(text);
    // Runs even when the text is the same, because Awake applies text_ to itself to show a loaded
    // value. It also precedes the event, so listeners find the labels up to date.
    UpdateLabels();
    if (changed && notify) onValueChanged.Raise(text_);
}

void InputField::UpdateLabels() {
    if (Text* t = textComponent.Get()) t->SetText(text_);
    if (Text* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

bool InputField::Accepts(char c, const std::string& sofar) const {
    // The character functions of cctype are undefined for negative values, which a plain char may
    // hold.
    const unsigned char u = static_cast<unsigned char>(c);
    switch (contentType) {
    case ContentType::Standard:
        return c != '\n' && c != '\r';
    case ContentType::IntegerNumber:
        return std::isdigit(u) || (c == '-' && sofar.empty());
    case ContentType::DecimalNumber:
        return std::isdigit(u) || (c == '-' && sofar.empty()) ||
               (c == '.' && sofar.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
        return std::isalnum(u) != 0;
    }
    return false;
}

void InputField::Type(const std::string& typed) {
    if (!focused_ || readOnly) return;
    // Each character is judged against the string grown so far, so a sign or dot from the same
    // call counts: "1.5.2" typed into an empty decimal field gives "1.52". The single SetText at
    // the end raises at most one change event per call.
    std::string next = text_;
    for (char c : typed) {
        if (characterLimit > 0 && static_cast<int>(next.size()) >= characterLimit) break;
        if (Accepts(c, next)) next.push_back(c);
    }
    SetText(std::move(next));
}

void InputField::Backspace() {
    if (!focused_ || readOnly || text_.empty()) return;
    std::string next = text_;
    next.pop_back();
    SetText(std::move(next));
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    focusedThisFrame_ = true;
    onSelect.Raise(text_);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the events, so a listener that ends the edit again, or disables the field,
    // does not raise them twice.
    focused_ = false;
    onEndEdit.Raise(text_);
    onDeselect.Raise(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    const bool justFocused = focusedThisFrame_;
    focusedThisFrame_ = false;
    if (!focused_) return;
    const Input& input = GetWorld().GetInput();
    if (input.GetKeyDown("backspace")) Backspace();
    if (input.GetKeyDown("return") || input.GetKeyDown("escape")) {
        DeactivateInputField();
        return;
    }
    // The touch that gave the focus may still be in its Began phase, and may lie outside the field
    // when code activated it. Keys are already handled on this first update.
    if (justFocused) return;
    // A touch that begins elsewhere ends the edit.
    const RectTransform* rt = Owner().GetComponent<RectTransform>();
    for (const Touch& t : input.Touches())
        if (t.phase == TouchPhase::Began && (!rt || !rt->ContainsWorldPoint(t.position))) {
            DeactivateInputField();
            return;
        }
}

void InputField::Bind(Engine::TypeBuilder<InputField::ContentType>& b) {
    b.Value("Standard", InputField::ContentType::Standard)
        .Value("IntegerNumber", InputField::ContentType::IntegerNumber)
        .Value("DecimalNumber", InputField::ContentType::DecimalNumber)
        .Value("Alphanumeric", InputField::ContentType::Alphanumeric);
}

void InputField::Bind(Engine::TypeBuilder<InputField>& b) {
    b.Base<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("readOnly", &InputField::readOnly)
        .Field("text", &InputField::text_);
}

} // namespace Engine
