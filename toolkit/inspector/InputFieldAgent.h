#pragma once
// A text input for an int, a float or a string: it shows the value while it does not have the
// focus and parses what is typed by the kind of value it was loaded with.
#include "toolkit/inspector/Agent.h"

#include <optional>

namespace VorplexTools::Velkor {

class InputFieldAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::InputField; }

    std::string input;
    bool selected = false;
    FieldValue link; // decides how the input is parsed
    bool shown = true;

    void Load() override;
    // As Load, holding `v` (an argument of a method, a vector's component).
    void LoadHolding(const FieldValue& v);
    // Parses `input` and edits the value; text that does not parse is ignored.
    void InputEdit();
    void Select() { selected = true; }
    void Deselect() { selected = false; }

    // `text` read as the kind of `like`: whole numbers for an int, numbers for a float, any text for
    // a string; nothing when it does not read.
    static std::optional<FieldValue> Parse(const std::string& text, const FieldValue& like);

protected:
    void OnTick(float dt) override;
};

} // namespace VorplexTools::Velkor
