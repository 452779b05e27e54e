#pragma once
// Whole-number arithmetic for stored amounts and counters: sums saturate at the int limits instead
// of wrapping, and an amount is never below 0.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Amounts {

constexpr int kMost = std::numeric_limits<int>::max();

// a + b, held at the int limits.
constexpr int Add(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), kMost));
}

// An amount as it may be shown, paid or compared: a damaged negative one is none.
constexpr int NonNegative(int v) {
    return v < 0 ? 0 : v;
}

} // namespace Amounts
