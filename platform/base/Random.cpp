/*
 * Turns a 64-bit seed into four words of state, which NextU32 steps and every other draw goes
 * through, so results depend on the order and number of calls. The static Random functions forward
 * to a SeededRandom kept in the current SharedState, and switching that state switches the
 * sequence.
 */
#include "platform/base/Random.h"

#include "platform/base/SharedState.h"

namespace Engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
} // namespace

SeededRandom::SeededRandom(std::int64_t seed) {
    std::uint64_t x = static_cast<std::uint64_t>(seed);
    // Each call advances x, and the mixing is one-to-one, so a and b cannot both be zero. An
    // all-zero state would make NextU32 return zero for ever.
    const std::uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t SeededRandom::NextU32() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int SeededRandom::Next() {
    // Rejects the one value that would reach 2^31 - 1.
    for (;;) {
        const std::uint32_t v = NextU32() >> 1;
        if (v < 2147483647u) return static_cast<int>(v);
    }
}

int SeededRandom::Next(int maxExclusive) {
    // Returns without drawing, so an empty range leaves the sequence where it was.
    if (maxExclusive <= 0) return 0;
    // Lemire's multiply-shift, unbiased.
    const std::uint32_t range = static_cast<std::uint32_t>(maxExclusive);
    std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * range;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < range) {
        // This is 2^32 mod range, the number of low values to redraw so that each result is
        // equally likely: for range 6 it is 4. Being below range, it needs the costly modulo only
        // when low < range.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * range;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(m >> 32);
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened because the span may exceed an int: -2000000000 to 2000000000 spans 4000000000,
    // which takes the NextDouble path.
    const std::int64_t span = static_cast<std::int64_t>(maxExclusive) - minInclusive;
    if (span <= 0x7FFFFFFF) return minInclusive + Next(static_cast<int>(span));
    return static_cast<int>(minInclusive +
                            static_cast<std::int64_t>(NextDouble() * static_cast<double>(span)));
}

float SeededRandom::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    const float t = static_cast<float>(NextU32() >> 8) / 16777215.0f;
    const float v = min + (max - min) * t;
    // Rounding in min + (max - min) may miss max, so the top draw returns it directly.
    return t >= 1.0f ? max : v;
}

double SeededRandom::NextDouble() {
    // 27 high bits and 26 low bits make a 53-bit integer; divided by 2^53 it stays below 1.
    const std::uint64_t hi = NextU32() >> 5, lo = NextU32() >> 6;
    return static_cast<double>(hi * 67108864ull + lo) / 9007199254740992.0;
}

namespace {
// Each world draws from its own generator, so two worlds stepped side by side each give the draws
// they give alone.
struct SharedGenerator {
    SeededRandom generator{0};
};
// Made with seed 0 on first use in a set. InitState assigns into the same object, so a reference
// from Generator sees the reseeding.
SeededRandom& Shared() {
    return SharedState::Current().Get<SharedGenerator>().generator;
}
} // namespace

void Random::InitState(std::int64_t seed) {
    Shared() = SeededRandom(seed);
}
float Random::Range(float min, float max) {
    return Shared().Range(min, max);
}
int Random::Range(int min, int max) {
    return Shared().Range(min, max);
}
float Random::Value() {
    return Shared().Range(0.0f, 1.0f);
}
SeededRandom& Random::Generator() {
    return Shared();
}

} // namespace Engine
