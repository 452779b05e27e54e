/*
 * Turns typed text into a value of the kind the field was loaded with. LoadHolding records that
 * kind in link, InputEdit parses against it, and OnTick rewrites the text from the live field
 * unless the user is typing.
 */
#include "toolkit/inspector/InputFieldAgent.h"

#include <charconv>

namespace VorplexTools::Velkor {

namespace {
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

template <typename T> std::optional<T> Number(const std::string& text) {
    const std::string t = Trimmed(text);
    const char* begin = t.data();
    // from_chars accepts a minus but not a leading plus, so the plus is stepped over.
    if (!t.empty() && t.front() == '+') ++begin;
    T v{};
    auto [end, ec] = std::from_chars(begin, t.data() + t.size(), v);
    // The whole text has to be consumed: "12a" fails, and so does "3.5" when an int is wanted.
    if (ec != std::errc() || end != t.data() + t.size() || begin == end) return std::nullopt;
    return v;
}
} // namespace

std::optional<FieldValue> InputFieldAgent::Parse(const std::string& text, const FieldValue& like) {
    switch (like.kind) {
    case ValueKind::Int:
        if (auto v = Number<int>(text)) return FieldValue::Int(*v);
        return std::nullopt;
    case ValueKind::Float:
        if (auto v = Number<float>(text)) return FieldValue::Float(*v);
        return std::nullopt;
    case ValueKind::String:
        return FieldValue::String(text);
    default:
        return std::nullopt;
    }
}

void InputFieldAgent::Load() {
    LoadHolding(Value());
}

void InputFieldAgent::LoadHolding(const FieldValue& v) {
    // The qualified call reaches the base version; a virtual one would come back through Load to
    // this method without end.
    Agent::Load();
    link = v;
    value = v;
    input = v.Text();
}

void InputFieldAgent::InputEdit() {
    if (auto v = Parse(input, link)) Edit(*v);
}

void InputFieldAgent::OnTick(float) {
    // Refreshing during typing would replace the unfinished text each frame.
    if (Valid() && !selected) input = Value().Text();
}

} // namespace VorplexTools::Velkor
