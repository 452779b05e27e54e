/*
 * Checks how numbers become short texts, either with a suffix for each power of a thousand or with
 * separators between groups of three digits. Below 1000 the decimal mark is a comma, with a suffix
 * it is a point. The same table goes through the double, float and int overloads, and the decimal
 * form takes its number as text.
 */
#include "toolkit/core/extensions/StringX.h"

#include <gtest/gtest.h>

#include <climits>

using VorplexTools::StringX;

TEST(StringXTest, ToStringFormatedFollowsTheExampleTable) {
    // Below 1000 the value is rounded to two decimals, so 0.005 becomes "0,01" and 999.999 moves
    // up to "1K". With a suffix further digits are cut, so 1999 stays "1.99K". Trailing zeros go
    // in "0,5" but stay in "1.50K".
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},           {0.5, "0,5"},          {12.25, "12,25"}, {999, "999"},      {1000, "1K"},
        {1050, "1.05K"},    {1500, "1.50K"},       {1999, "1.99K"},  {12345, "12.34K"}, {123456, "123.45K"},
        {1234567, "1.23M"}, {2147483647, "2.14B"}, {1000000, "1M"},  {999.999, "1K"},   {0.004, "0"},
        {0.005, "0,01"},    {1e15, "1Q"},          {1e18, "1KQ"},    {1e33, "1KQQ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(StringX::ToStringFormated(c.value), c.text);
        // A float holds only about seven digits, so the larger values are left to the double
        // overload.
        if (c.value < 1e9) {
            EXPECT_EQ(StringX::ToStringFormated(static_cast<float>(c.value)), c.text);
        }
        // The range test must come first, since converting a double too large for int is
        // undefined.
        if (c.value <= INT_MAX && c.value == static_cast<int>(c.value)) {
            EXPECT_EQ(StringX::ToStringFormated(static_cast<int>(c.value)), c.text);
        }
    }
}

TEST(StringXTest, TheDecimalFormIsExactInBaseTen) {
    EXPECT_EQ(StringX::ToStringFormatedDecimal("1.005"), "1,01") << "a double would read 1.00499...";
    // The number has 24 digits, so 123 is left after dividing by a thousand seven times, and MQ is
    // the seventh suffix.
    EXPECT_EQ(StringX::ToStringFormatedDecimal("123456789012345678901234.5"), "123.45MQ");
    EXPECT_EQ(StringX::ToStringFormatedDecimal("0.5"), "0,5");
    EXPECT_THROW(StringX::ToStringFormatedDecimal("1e5"), std::invalid_argument);
    EXPECT_THROW(StringX::ToStringFormatedDecimal(""), std::invalid_argument);
}

TEST(StringXTest, NegativeNumbersKeepTheirSignInFrontOfTheMagnitude) {
    EXPECT_EQ(StringX::ToStringFormated(-1500), "-1.50K");
    EXPECT_EQ(StringX::ToStringFormated(-0.5f), "-0,5");
    // INT_MIN has no positive counterpart in int, so its magnitude needs a wider type.
    EXPECT_EQ(StringX::ToStringFormated(INT_MIN), "-2.14B");
    EXPECT_EQ(StringX::SeparateThousands(-1234567, ","), "-1,234,567");
}

TEST(StringXTest, SuffixesRepeatQAboveFive) {
    // The argument counts thousands. Each full five adds a Q at the end: 7 is 5 + 2 and gives M
    // then Q, 11 is 5 + 5 + 1 and gives KQQ.
    const char* expected[] = {"K", "M", "B", "T", "Q", "KQ", "MQ", "BQ", "TQ", "QQ", "KQQ"};
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(StringX::GetSuffix(n), expected[n - 1]) << n;
}

TEST(StringXTest, SeparateThousandsFollowsTheExamples) {
    const struct {
        int value;
        const char* separator;
        const char* text;
    } cases[] = {
        {1234567, ",", "1,234,567"},
        {123456, ",", "123,456"},
        {123456, " ", "123 456"},
        {123456, ".", ".123.456"},
        {12, ",", "12"},
        {123, ",", "123"},
        {1000, ",", "1,000"},
        {0, ",", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringX::SeparateThousands(c.value, c.separator), c.text)
            << c.value << " '" << c.separator << "'";
}
