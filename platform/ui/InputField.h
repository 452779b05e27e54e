#pragma once
// A text input: a click focuses it; while focused, typed text is added (filtered by the content
// type and cut at the character limit), backspace deletes and return ends the edit, as does a touch
// elsewhere. Its text component shows the text, the placeholder shows while it is empty.
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace Engine {

class Text;

class InputField : public Selectable {
public:
    static void Bind(Engine::TypeBuilder<InputField>& b);
    enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3 };
    static void Bind(Engine::TypeBuilder<ContentType>& b);

    Weak<Text> textComponent;
    Weak<Text> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0; // 0: no limit
    bool readOnly = false;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSelect;
    Event<const std::string&> onDeselect;

    const std::string& GetText() const { return text_; }
    // Raises onValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit: onEndEdit, then onDeselect.
    void DeactivateInputField();
    // Typed text, while focused and not read-only; characters the content type refuses are dropped.
    void Type(const std::string& typed);
    void Backspace();

    void Awake() override { Apply(text_, false); }
    void Update() override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnDisable() override;

private:
    bool Accepts(char c, const std::string& sofar) const;
    void Apply(std::string text, bool notify);
    void UpdateLabels();

    std::string text_;
    bool focused_ = false;
    bool focusedThisFrame_ = false;
};

} // namespace Engine
