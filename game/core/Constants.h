/*
 * Compile-time constants for the game, usable by including this header alone.
 */
#pragma once
#include <cstdint>
#include <string_view>

struct Constants {
    static constexpr std::string_view c_LevelPath = "Levels";
    static constexpr std::int32_t c_BasePrice = 1;
};
