#include "game/core/AmountText.h"

std::string AmountText(std::int64_t amount) {
    // The magnitude in an unsigned type: the lowest int64 has no positive counterpart.
    const bool negative = amount < 0;
    const std::uint64_t v =
        negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const std::string sign = negative ? "-" : "";
    if (v < 10000) return sign + std::to_string(v);
    static constexpr const char* kSuffixes[] = {"K", "M", "B", "T", "Q"};
    std::uint64_t unit = 1000;
    int step = 0;
    while (step + 1 < 5 && v / unit >= 1000) {
        unit *= 1000;
        ++step;
    }
    const std::uint64_t whole = v / unit;
    const std::uint64_t rest = v % unit;
    std::string text = std::to_string(whole);
    // One decimal below 100 of the unit ("12.3K", "1.2M"), none above ("123K").
    const int decimals = whole < 100 ? 1 : 0;
    if (decimals > 0) {
        std::uint64_t scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        std::string digits = std::to_string(rest / (unit / scale));
        digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (!digits.empty()) text += "." + digits;
    }
    return sign + text + kSuffixes[step];
}
