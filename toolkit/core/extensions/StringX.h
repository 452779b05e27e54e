#pragma once
// Numbers as short texts for counters: at most two decimals, large values shortened with a
// thousands suffix ("1.05K", "2.14B"), small ones with a decimal comma ("12,25"). Defined for
// non-negative numbers; a negative one is written as its magnitude with a leading "-".
#include <string>
#include <string_view>

namespace VorplexTools {

class StringX {
public:
    static std::string ToStringFormated(float value);
    static std::string ToStringFormated(int value);
    static std::string ToStringFormated(double value);
    // The exact base-10 form: a decimal text such as "1234.5678" (digits, at most one point, an
    // optional leading "-"). Throws std::invalid_argument for anything else.
    static std::string ToStringFormatedDecimal(std::string_view decimalText);

    // The digits of `value` grouped by threes with `separator`; a leading space or comma left by
    // the grouping is dropped.
    static std::string SeparateThousands(int value, const std::string& separator);

    // The shortening rule, applied to the text of a non-negative number written with a point.
    static std::string Format(const std::string& _number);
    // "K", "M", "B", "T", "Q" for 1 to 5 thousands; above that, the suffix of n - 5 then "Q".
    static std::string GetSuffix(int numberOfThousands);
};

} // namespace VorplexTools
