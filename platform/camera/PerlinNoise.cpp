#include "platform/camera/PerlinNoise.h"

#include "platform/base/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace Engine {

namespace {

// A fixed permutation of 0..255 (shuffled by a constant seed), doubled so lookups need no wrap.
const std::array<std::uint8_t, 512>& Permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<int, 256> p{};
        std::iota(p.begin(), p.end(), 0);
        SeededRandom random(0x5eed);
        for (int i = 255; i > 0; --i)
            std::swap(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(random.Next(i + 1))]);
        std::array<std::uint8_t, 512> out{};
        for (std::size_t i = 0; i < 512; ++i)
            out[i] = static_cast<std::uint8_t>(p[i & 255]);
        return out;
    }();
    return table;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product of (x, y) with one of eight gradient directions picked by the hash.
float Gradient(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

// The lattice coordinate folded into 0..255 (the pattern repeats every 256 units).
int Wrap(float lattice) {
    double m = std::fmod(static_cast<double>(lattice), 256.0);
    if (m < 0) m += 256.0;
    return static_cast<int>(m) & 255;
}

} // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const auto& p = Permutation();
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = Wrap(fx), yi = Wrap(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);

    auto hash = [&](int i, int j) { return p[static_cast<std::size_t>(p[static_cast<std::size_t>(i)] + j)]; };
    const float n00 = Gradient(hash(xi, yi), dx, dy);
    const float n10 = Gradient(hash(xi + 1, yi), dx - 1, dy);
    const float n01 = Gradient(hash(xi, yi + 1), dx, dy - 1);
    const float n11 = Gradient(hash(xi + 1, yi + 1), dx - 1, dy - 1);
    const float nx0 = n00 + u * (n10 - n00);
    const float nx1 = n01 + u * (n11 - n01);
    const float n = nx0 + v * (nx1 - nx0);
    // With these gradients |n| stays below 1.
    return std::clamp(0.5f + 0.5f * n, 0.0f, 1.0f);
}

} // namespace Engine
