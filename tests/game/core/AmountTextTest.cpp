#include "game/core/AmountText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

// Four digits in full; past them one decimal below 100 of the unit, none above, always rounded down
// (a label never promises more than there is), and never longer than five characters.
TEST(AmountText, FourDigitsInFullThenShortenedAndRoundedDown) {
    const struct {
        std::int64_t amount;
        const char* text;
    } cases[] = {
        {0, "0"},         {7, "7"},          {9999, "9999"},       {10000, "10K"},     {10050, "10K"},
        {12345, "12.3K"}, {99999, "99.9K"},  {100000, "100K"},     {123456, "123K"},   {999999, "999K"},
        {1000000, "1M"},  {1234567, "1.2M"}, {2147483647, "2.1B"}, {-12345, "-12.3K"}, {-5, "-5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AmountText(c.amount), c.text) << c.amount;
        if (c.amount >= 0) {
            EXPECT_LE(AmountText(c.amount).size(), 5u) << c.amount;
        }
    }
    // The extremes of the type do not overflow.
    EXPECT_EQ(AmountText(std::numeric_limits<std::int64_t>::max()), "9223Q");
    EXPECT_EQ(AmountText(std::numeric_limits<std::int64_t>::min()), "-9223Q");
}
