#pragma once
// Random numbers. `Random` is the generator behind every draw of the game, one per world (see
// SharedState); it can be reseeded. `SeededRandom` is a fresh generator for operations that must
// give the same result for the same seed.
#include <cstdint>

namespace Engine {

// A small, fast generator (xoshiro128**) seeded through splitmix64.
class SeededRandom {
public:
    explicit SeededRandom(std::int64_t seed);

    std::uint32_t NextU32();
    // A non-negative integer below 2147483647.
    int Next();
    // An integer in [0, maxExclusive); 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // A double in [0, 1).
    double NextDouble();

private:
    std::uint32_t s_[4];
};

class Random {
public:
    static void InitState(std::int64_t seed);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An integer in [min, max); min when min >= max.
    static int Range(int min, int max);
    // A float in [0, 1], both ends included.
    static float Value();
    static SeededRandom& Generator();
};

} // namespace Engine
