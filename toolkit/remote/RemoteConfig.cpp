/*
 * Converts between text and a static setting reached through reflection. SetValue keeps the
 * received text, picks the parser by the field's exact type and writes only on success;
 * CurrentValueText goes the other way. The parsers accept surrounding whitespace but must consume
 * all the remaining text, so a partly numeric string changes nothing. An entry without a field
 * merely carries its text.
 */
#include "toolkit/remote/RemoteConfig.h"

#include "platform/reflection/Reflection.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace VorplexTools::EasyRemoteConfigs {

namespace {

std::string Trim(const std::string& text) {
    std::size_t b = 0, e = text.size();
    // The cast matters: passing a negative char to isspace is undefined. Text made only of
    // whitespace ends with b equal to e and gives an empty string.
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    return text.substr(b, e - b);
}

bool EqualsNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both strings must end together, so neither "tru" nor "truex" matches "true".
    return i == a.size() && b[i] == '\0';
}

// Gives typed access to the setting, or null when nothing is bound, the field is not static or its
// type is not exactly T. Callers use that null to try the next type. A static field needs no
// object, hence the null passed to `address`.
template <typename T> T* Bound(const Engine::FieldInfo* field) {
    if (!field || !field->isStatic || field->valueType != typeid(T)) return nullptr;
    return static_cast<T*>(field->address(nullptr));
}

} // namespace

RemoteConfig::RemoteConfig(std::string k, std::string d, const Engine::FieldInfo& f)
    : key(std::move(k)), description(std::move(d)), type(TypeLabel(f)), field(&f) {
    // Done in the body because CurrentValueText reads `field`, which is declared after `value` and
    // so initialized later.
    value = CurrentValueText();
}

std::string RemoteConfig::TypeLabel(const Engine::FieldInfo& f) {
    if (f.valueType == typeid(std::int32_t)) return "Int";
    if (f.valueType == typeid(float)) return "Float";
    if (f.valueType == typeid(bool)) return "Bool";
    if (f.valueType == typeid(std::string)) return "String";
    const Engine::TypeInfo* registered = Engine::Registry::Get().Find(f.valueType);
    const std::string full =
        registered ? (registered->fullName.empty() ? registered->name : registered->fullName) : f.typeName;
    // "Game.Ui.Color" becomes "Color"; a name without a dot is kept whole.
    const auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

std::string RemoteConfig::CurrentValueText() const {
    if (const bool* b = Bound<bool>(field)) return *b ? "True" : "False";
    if (const std::int32_t* i = Bound<std::int32_t>(field)) return std::to_string(*i);
    if (const float* f = Bound<float>(field)) {
        char buf[32];
        // to_chars writes the shortest text that reads back as the same float, regardless of
        // locale: 0.1f gives "0.1". That fits easily in the buffer, so the result code is not
        // checked.
        const auto res = std::to_chars(buf, buf + sizeof buf, *f);
        return std::string(buf, res.ptr);
    }
    if (const std::string* s = Bound<std::string>(field)) return *s;
    // Other types are never written from text; show them in their JSON form.
    if (field && field->isStatic && field->write) return field->write(field->address(nullptr)).dump();
    return value;
}

bool RemoteConfig::SetValue(const std::string& _value) {
    // Stored before parsing, so after a failure `value` shows the rejected text while the setting
    // keeps its old value.
    value = _value;
    if (bool* b = Bound<bool>(field)) {
        // The comma expression writes the setting and then yields true; a failed parse falls
        // through to the final return.
        if (auto v = ParseBool(_value)) return *b = *v, true;
    } else if (std::int32_t* i = Bound<std::int32_t>(field)) {
        if (auto v = ParseInt(_value)) return *i = *v, true;
    } else if (float* f = Bound<float>(field)) {
        if (auto v = ParseFloat(_value)) return *f = *v, true;
    } else if (std::string* s = Bound<std::string>(field)) {
        *s = _value;
        return true;
    }
    return false;
}

std::optional<bool> RemoteConfig::ParseBool(const std::string& text) {
    const std::string t = Trim(text);
    if (EqualsNoCase(t, "true")) return true;
    if (EqualsNoCase(t, "false")) return false;
    return std::nullopt;
}

std::optional<std::int32_t> RemoteConfig::ParseInt(const std::string& text) {
    std::string t = Trim(text);
    // from_chars does not accept a leading plus, so one is removed: "+7" reads as 7. The second
    // check stops "+-5" from then passing as -5.
    if (!t.empty() && t[0] == '+') {
        t.erase(0, 1);
        if (!t.empty() && (t[0] == '+' || t[0] == '-')) return std::nullopt;
    }
    if (t.empty()) return std::nullopt;
    std::int32_t v = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    // An out-of-range number such as 2147483648 sets the error code, and "12abc" stops before the
    // end; both are refused.
    if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<float> RemoteConfig::ParseFloat(const std::string& text) {
    const std::string t = Trim(text);
    std::string plain;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') plain += '-';
        ++i;
    }
    // Whole part: digits, with commas allowed only between digits.
    bool digits = false;
    // "1,234.5" leaves "1234" in `plain` and ".5" as the rest, giving 1234.5. Group sizes are not
    // checked, so "1,5" reads as 15.
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            plain += c;
            digits = true;
        } else if (c == ',' && digits && i + 1 < t.size() &&
                   std::isdigit(static_cast<unsigned char>(t[i + 1]))) {
            continue;
        } else {
            break;
        }
    }
    // The rest goes to the number parser as it is: fraction and exponent, no further separators.
    const std::string rest = t.substr(i);
    // Refuses a misplaced comma, as in "1,,2", and a second sign: without this, "+-5" would parse
    // as -5.
    if (rest.find_first_of(",+-") == 0) return std::nullopt;
    plain += rest;
    if (plain.empty() || plain == "-") return std::nullopt;
    float v = 0;
    const auto res =
        std::from_chars(plain.data(), plain.data() + plain.size(), v, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which the isfinite test turns away; "1e50" already
    // fails as out of range.
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// `field` is not bound, so an entry loaded from data has no setting behind it: SetValue on it
// stores the text and returns false.
void RemoteConfig::Bind(Engine::TypeBuilder<RemoteConfig>& b) {
    b.Field("key", &RemoteConfig::key)
        .Field("description", &RemoteConfig::description)
        .Field("type", &RemoteConfig::type)
        .Field("value", &RemoteConfig::value);
}

} // namespace VorplexTools::EasyRemoteConfigs
