/*
 * Adds the absent functions to namespace std itself, so calling code is the same on the web as
 * elsewhere. Both to_chars overloads go through ShortestChars, which searches for the fewest
 * digits with snprintf and strtod, and both from_chars overloads go through ParseChars, which
 * checks the start of the text and leaves the number to strtod. The templates differ by type just
 * in the digit limit and in the narrowing to F.
 */
#pragma once
// C++20 library parts that the web build's C++ library (emscripten 3.1.6, libc++ 13) lacks:
// std::bit_cast and the floating-point std::to_chars / std::from_chars. Included first in every
// C++ file of the web build only.
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

// Copies the bytes, because reading an object through a pointer to an unrelated type is undefined.
// To needs a default constructor here, and the function is not constexpr.
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

namespace placer_web {

// The shortest digits that read back as v, in the shorter of fixed and scientific notation.
template <class F>
to_chars_result ShortestChars(char* first, char* last, F v, int maxDigits) {
    char sci[48];
    if (std::isnan(v) || std::isinf(v)) {
        std::snprintf(sci, sizeof sci, "%s", std::isnan(v) ? (std::signbit(v) ? "-nan" : "nan")
                                                            : (v < 0 ? "-inf" : "inf"));
    } else {
        // Tries one digit, then two, and stops at the first text that reads back as v. Narrowing
        // to F before comparing is what keeps floats short: 0.1f stops at "1e-01", though as a
        // double it is not exactly 0.1.
        for (int digits = 1; digits <= maxDigits; ++digits) {
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
            if (static_cast<F>(std::strtod(sci, nullptr)) == v) break;
        }
    }
    std::string out = sci;
    if (std::isfinite(v)) {
        // Adding the bool steps over the minus sign, so the digits below are unsigned; the sign
        // goes back on at the end, also for negative zero, which gives "-0".
        const bool negative = sci[0] == '-';
        std::string mantissa(sci + negative, std::strchr(sci, 'e'));
        const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
        std::string digits;
        for (char c : mantissa)
            if (c != '.') digits += c;
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        std::string scientific = digits.substr(0, 1);
        if (digits.size() > 1) scientific += "." + digits.substr(1);
        char e[8];
        std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        scientific += e;
        std::string fixed;
        // 1234.5 has digits 12345 and exponent 3, so point is 4 and the text splits as 1234.5. For
        // 0.001 point is -2, which puts two zeros between "0." and the 1.
        const int point = exponent + 1; // digits before the decimal point
        if (digits == "0") {
            fixed = "0";
        } else if (point <= 0) {
            fixed = "0." + std::string(-point, '0') + digits;
        } else if (point >= static_cast<int>(digits.size())) {
            fixed = digits + std::string(point - digits.size(), '0');
        } else {
            fixed = digits.substr(0, point) + "." + digits.substr(point);
        }
        // A tie goes to fixed: 10000 and 1e+04 are both five characters, so 10000 is used, while
        // 100000 loses to 1e+05.
        out = (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
    }
    // Checked before the copy, so a buffer too short is left unwritten. No terminating null is
    // added, as with the standard to_chars.
    if (static_cast<size_t>(last - first) < out.size()) return {last, errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), errc()};
}

template <class F>
from_chars_result ParseChars(const char* first, const char* last, F& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // No leading space or plus sign, and no hexadecimal: as from_chars in general format.
    if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' ||
                       *p == 'I' || *p == 'n' || *p == 'N'))
        return {first, errc::invalid_argument};
    // strtod needs a terminating null, which the caller's range need not have. The copy starts at
    // `first`, so offsets in it also hold for the caller's text.
    std::string text(first, last);
    // strtod would read hexadecimal, so the text is cut after the zero: "0x1F" gives 0 and the
    // returned pointer stands at the x.
    if (text.size() > static_cast<size_t>(p - first) + 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        text.resize(p - first + 1);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be taken for a new one.
    errno = 0;
    const double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const F f = static_cast<F>(d);
    // The second test catches numbers that fit a double but not a float, such as 1e39. `value`
    // keeps its old content on this and the other error returns.
    if (errno == ERANGE || (std::isinf(f) && !std::isinf(d))) return {first + (end - text.c_str()), errc::result_out_of_range};
    value = f;
    return {first + (end - text.c_str()), errc()};
}

} // namespace placer_web

// 9 significant digits are enough to read back any float exactly, and 17 any double, so the search
// in ShortestChars ends with a match.
inline to_chars_result to_chars(char* first, char* last, float v) {
    return placer_web::ShortestChars(first, last, v, 9);
}
inline to_chars_result to_chars(char* first, char* last, double v) {
    return placer_web::ShortestChars(first, last, v, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, float& v,
                                    chars_format = chars_format::general) {
    return placer_web::ParseChars(first, last, v);
}
inline from_chars_result from_chars(const char* first, const char* last, double& v,
                                    chars_format = chars_format::general) {
    return placer_web::ParseChars(first, last, v);
}

} // namespace std
#endif
