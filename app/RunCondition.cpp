/*
 * Parses a condition such as "Level >= 3" into a key, an operator and a number, and tests it
 * against the preference store. Parse fills the condition, Read looks up the key's value, and Met
 * compares the two as doubles. A key the store lacks reads as 0, so "Level < 1" is met before
 * Level is ever stored.
 */
#include "app/RunCondition.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace Placer {

namespace {

std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    // All blanks: there is nothing to cut, and past this check the search for the last character
    // must succeed.
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

bool RunCondition::Parse(const std::string& text, RunCondition& out) {
    // Two-character operators first, so ">=" is not read as ">".
    static const struct {
        const char* text;
        Op op;
    } kOps[] = {{">=", Op::Ge}, {"<=", Op::Le}, {"==", Op::Eq}, {"!=", Op::Ne}, {">", Op::Gt}, {"<", Op::Lt}};
    for (const auto& o : kOps) {
        const auto at = text.find(o.text);
        if (at == std::string::npos) continue;
        const std::string key = Trim(text.substr(0, at));
        const std::string number = Trim(text.substr(at + std::char_traits<char>::length(o.text)));
        // Both sides are required, so ">= 3" and "Level >=" are refused.
        if (key.empty() || number.empty()) return false;
        for (unsigned char c : key)
            if (!std::isalnum(c) && c != '_' && c != '-' && c != '.' && c != '/') return false;
        char* end = nullptr;
        const double v = std::strtod(number.c_str(), &end);
        // strtod has to use up the whole text, which refuses "3x"; the finite check refuses "inf",
        // "nan" and overflowing numbers such as 1e999.
        if (end != number.c_str() + number.size() || !std::isfinite(v)) return false;
        // `out` is written only once every check has passed, so a failed parse leaves it
        // untouched.
        out.key = key;
        out.op = o.op;
        out.value = v;
        return true;
    }
    return false;
}

double RunCondition::Read(const std::map<std::string, Engine::PreferenceStore::Value>& store, bool* held) const {
    // An exact match wins. Otherwise the first key in map order that differs only in case is
    // taken.
    auto it = store.find(key);
    if (it == store.end())
        for (auto i = store.begin(); i != store.end(); ++i)
            if (SameIgnoringCase(i->first, key)) {
                it = i;
                break;
            }
    // Lets the caller tell a missing key from one that holds 0, since both return 0.
    if (held) *held = it != store.end();
    if (it == store.end()) return 0;
    // Int and float values both fit a double exactly; a value of another type reads as 0 but still
    // counts as held.
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    if (const auto* f = std::get_if<float>(&it->second)) return *f;
    return 0;
}

bool RunCondition::Met(const std::map<std::string, Engine::PreferenceStore::Value>& store) const {
    const double v = Read(store);
    switch (op) {
    case Op::Ge: return v >= value;
    case Op::Le: return v <= value;
    case Op::Gt: return v > value;
    case Op::Lt: return v < value;
    case Op::Eq: return v == value;
    case Op::Ne: return v != value;
    }
    return false;
}

} // namespace Placer
