/*
 * Turns numbers into short display text with at most two decimals, or a suffix such as K or M from
 * one thousand up. Floating values and decimal text are first reduced to a digit string with a
 * point position, which WriteTwoDecimals rounds; ints go in as plain digits. Each finite value
 * then passes through Shorten, which has Format shorten the unsigned text and puts the sign back.
 */
#include "toolkit/core/extensions/StringX.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace VorplexTools {

namespace {

// Digits of a non-negative number with the point after `intDigits` of them.
struct DecimalDigits {
    std::string digits;
    // May be negative or exceed the number of digits: as a float, 0.05 is "5000000" with -1 here.
    int intDigits = 0;
};

// `digits` rounded half away from zero to two decimals, written without trailing zeros or a
// leading zero ("#.##": 0 gives "", 0.5 gives ".5").
std::string WriteTwoDecimals(DecimalDigits d) {
    std::string& s = d.digits;
    // Pad so that the integer part exists and there are at least three decimals to look at.
    if (d.intDigits < 0) {
        // Zeros take the place of the negative position: "5000000" with -1 becomes "05000000" with
        // 0, which reads .05.
        s.insert(0, static_cast<std::size_t>(-d.intDigits), '0');
        d.intDigits = 0;
    }
    // Ensures that the third decimal, read next, exists.
    if (static_cast<int>(s.size()) < d.intDigits + 3)
        s.append(static_cast<std::size_t>(d.intDigits + 3) - s.size(), '0');
    // The third decimal alone decides: 2.345 is cut to 234 and rounded up to 235, giving "2.35".
    const bool roundUp = s[static_cast<std::size_t>(d.intDigits) + 2] >= '5';
    s.resize(static_cast<std::size_t>(d.intDigits) + 2);
    if (roundUp) {
        int i = static_cast<int>(s.size()) - 1;
        // Carries through nines: 9.996 is cut to 999, which turns to 000 with the carry still
        // pending.
        for (; i >= 0; --i) {
            if (s[static_cast<std::size_t>(i)] == '9') {
                s[static_cast<std::size_t>(i)] = '0';
            } else {
                ++s[static_cast<std::size_t>(i)];
                break;
            }
        }
        // The carry ran off the front, so a new leading 1 lengthens the integer part: 000 becomes
        // 1000 with two integer digits, written "10".
        if (i < 0) {
            s.insert(s.begin(), '1');
            ++d.intDigits;
        }
    }
    std::string intPart = s.substr(0, static_cast<std::size_t>(d.intDigits));
    std::string fraction = s.substr(static_cast<std::size_t>(d.intDigits));
    const std::size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? std::string() : intPart.substr(firstNonZero);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? intPart : intPart + "." + fraction;
}

// A binary floating value rounded first to `significant` digits, as the number format does for
// custom patterns (7 for float, 15 for double).
DecimalDigits DigitsOf(double magnitude, int significant) {
    DecimalDigits d;
    if (magnitude == 0) {
        d.digits = "0";
        d.intDigits = 1;
        return d;
    }
    char buffer[64];
    // Exponent form yields exactly `significant` digits whatever the size: 1234.5 as a float
    // prints 1.234500e+03.
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
    const std::string text = buffer;
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    // One digit precedes the point in exponent form, hence the 1 added: exponent 3 means four
    // integer digits.
    d.intDigits = std::atoi(text.c_str() + e + 1) + 1;
    return d;
}

std::string Shorten(bool negative, const std::string& written) {
    const std::string text = StringX::Format(written);
    return negative ? "-" + text : text;
}

std::string FormatFloating(double value, int significant) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const bool negative = value < 0;
    const std::string written = WriteTwoDecimals(DigitsOf(std::fabs(value), significant));
    // A value that rounds to nothing loses its sign, so -0.001 gives "0" and not "-0".
    return Shorten(negative && !written.empty(), written);
}

} // namespace

std::string StringX::ToStringFormated(float value) {
    return FormatFloating(value, 7);
}

std::string StringX::ToStringFormated(double value) {
    return FormatFloating(value, 15);
}

std::string StringX::ToStringFormated(int value) {
    // Widened because the negative of the smallest int does not fit in an int.
    const std::int64_t wide = value;
    const bool negative = wide < 0;
    const std::string digits = std::to_string(negative ? -wide : wide);
    // Zero is passed as empty text, as WriteTwoDecimals writes it; Format turns that back into
    // "0".
    return Shorten(negative, digits == "0" ? std::string() : digits);
}

std::string StringX::ToStringFormatedDecimal(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    // Removed before the loop, which then rejects a sign anywhere else, a leading plus included.
    if (negative) text.remove_prefix(1);
    DecimalDigits d;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            d.digits += c;
            if (!point) ++d.intDigits;
        } else {
            throw std::invalid_argument("not a decimal number: \"" + std::string(text) + "\"");
        }
    }
    // Catches "", "-" and ".", which pass the loop without a digit.
    if (d.digits.empty()) throw std::invalid_argument("not a decimal number: \"" + std::string(text) + "\"");
    const std::string written = WriteTwoDecimals(d);
    return Shorten(negative && !written.empty(), written);
}

std::string StringX::Format(const std::string& _number) {
    const std::size_t point = _number.find('.');
    const std::string p = _number.substr(0, point);
    // Index of the last integer digit: a / 3 counts the full thousands, and a % 3 + 1 the digits
    // ahead of the point. For "1234567" a is 6, giving one digit, suffix M and "1.23M".
    const int a = static_cast<int>(p.size()) - 1;
    if (a > 2) {
        const std::size_t k = static_cast<std::size_t>(a % 3) + 1;
        std::string result = _number.substr(0, k);
        // The next two digits are cut, not rounded: 1999 gives "1.99K". "00" is dropped, but 1500
        // keeps its zero as "1.50K".
        const std::string d = _number.substr(k, 2);
        if (d != "00") result += "." + d;
        return result + GetSuffix(a / 3);
    }
    std::string result = p.empty() ? "0" : p;
    // Below one thousand the decimal mark is a comma, so "12.5" becomes "12,5" and ".5" becomes
    // "0,5"; the suffixed form uses a point.
    if (point != std::string::npos) result += "," + _number.substr(point + 1);
    return result;
}

std::string StringX::GetSuffix(int numberOfThousands) {
    std::string prefix;
    int n = numberOfThousands;
    std::string trail;
    // Every five thousands groups add a trailing Q, leaving 1 to 5 for the switch: 6 gives "KQ"
    // and 10 gives "QQ". Zero gives no suffix.
    while (n > 5) {
        trail += "Q";
        n -= 5;
    }
    switch (n) {
    case 1:
        prefix = "K";
        break;
    case 2:
        prefix = "M";
        break;
    case 3:
        prefix = "B";
        break;
    case 4:
        prefix = "T";
        break;
    case 5:
        prefix = "Q";
        break;
    default:
        break;
    }
    return prefix + trail;
}

std::string StringX::SeparateThousands(int value, const std::string& separator) {
    const std::int64_t wide = value;
    const bool negative = wide < 0;
    const std::string s = std::to_string(negative ? -wide : wide);
    // Length of the short leading group; it is 0 when the digit count is a multiple of three.
    const std::size_t r = s.size() % 3;
    std::string result = s.substr(0, r);
    for (std::size_t i = r; i + 3 <= s.size(); i += 3)
        result += separator + s.substr(i, 3);
    // With no short leading group the text starts with the separator: 123456 is built as
    // ",123,456" and trimmed to "123,456".
    if (!result.empty() && (result.front() == ' ' || result.front() == ',')) result.erase(0, 1);
    return negative ? "-" + result : result;
}

} // namespace VorplexTools
