#pragma once
// Order statistics of timed samples.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace Bench {

// The value below which `fraction` of the samples lie (nearest rank); 0 for no samples.
inline double Percentile(const std::vector<double>& samples, double fraction) {
    if (samples.empty()) return 0;
    std::vector<double> sorted(samples.begin(), samples.end());
    const auto rank = std::min(static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())),
                               sorted.size() - 1);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank), sorted.end());
    return sorted[rank];
}

inline double Max(const std::vector<double>& samples) {
    return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
}

} // namespace Bench
