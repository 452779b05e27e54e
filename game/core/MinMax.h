#pragma once
// Tuning ranges. `value` draws a fresh number from the shared random generator on every read.
#include "platform/reflection/Binding.h"

#include <cstdint>

struct MinMaxFloat {
    static void Bind(Engine::TypeBuilder<MinMaxFloat>& b);
    float min = 0;
    float max = 0;

    MinMaxFloat() = default;
    MinMaxFloat(float newMin, float newMax) : min(newMin), max(newMax) {}

    // Uniform in [min, max], both ends included.
    float value() const;
};

struct MinMaxInt {
    static void Bind(Engine::TypeBuilder<MinMaxInt>& b);
    std::int32_t min = 0;
    std::int32_t max = 0;

    MinMaxInt() = default;
    MinMaxInt(std::int32_t newMin, std::int32_t newMax) : min(newMin), max(newMax) {}

    // Uniform in [min, max): min included, max excluded; min when the two are equal.
    std::int32_t value() const;
};
