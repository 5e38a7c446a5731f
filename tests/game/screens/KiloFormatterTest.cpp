// The compact number text of coins and scores.
#include "game/screens/KiloFormatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

using Talvex::Screens::KiloFormatter;

namespace {

// Checks the short text for numbers in tables of value and expected string, one table for each
// integer width. The type of the num field picks the overload under test, and the 32-bit rows are
// also widened and sent through the 64-bit overload, which must agree. The most negative values
// are tested apart from the tables.
struct Case32
{
    std::int32_t num;
    const char* text;
};
// GoogleTest finds this by overload and prints the number in failures instead of the struct's raw
// bytes.
void PrintTo(const Case32& c, std::ostream* os)
{
    *os << c.num;
}

class KiloFormat32 : public ::testing::TestWithParam<Case32>
{};

TEST_P(KiloFormat32, Formats)
{
    EXPECT_EQ(KiloFormatter::KiloFormat(GetParam().num), GetParam().text);
    // Values a 32-bit integer can hold read the same through the 64-bit form, below the T range.
    EXPECT_EQ(KiloFormatter::KiloFormat(std::int64_t{GetParam().num}), GetParam().text);
}

// Extra digits are cut, not rounded: 19999 gives 19.9K. A zero decimal is dropped, so 1099999
// gives 1M. Values below 10000 keep all their digits, with a point after the thousands.
INSTANTIATE_TEST_SUITE_P(Table, KiloFormat32,
                         ::testing::Values(Case32{0, "0"}, Case32{500, "500"}, Case32{1234, "1.234"},
                                           Case32{9999, "9.999"}, Case32{10000, "10K"}, Case32{12345, "12.3K"},
                                           Case32{19999, "19.9K"}, Case32{999999, "999.9K"}, Case32{1000000, "1M"},
                                           Case32{1099999, "1M"}, Case32{1500000, "1.5M"}, Case32{999999999, "999.9M"},
                                           Case32{1000000000, "1B"}, Case32{2147483647, "2.1B"}, Case32{-1, "-1"},
                                           Case32{-500, "-500"}, Case32{-9999, "-9.999"}, Case32{-10000, "-10K"},
                                           Case32{-12345, "-12.3K"}, Case32{-999999999, "-999.9M"}));

struct Case64
{
    std::int64_t num;
    const char* text;
};
void PrintTo(const Case64& c, std::ostream* os)
{
    *os << c.num;
}

class KiloFormat64 : public ::testing::TestWithParam<Case64>
{};

TEST_P(KiloFormat64, Formats)
{
    EXPECT_EQ(KiloFormatter::KiloFormat(GetParam().num), GetParam().text);
}

// T is the largest unit, so beyond it the number in front just keeps growing, up to 9223372T.
INSTANTIATE_TEST_SUITE_P(Table, KiloFormat64,
                         ::testing::Values(Case64{5'000'000'000, "5B"}, Case64{999'999'999'999, "999.9B"},
                                           Case64{1'000'000'000'000, "1T"}, Case64{1'234'567'890'123, "1.2T"},
                                           Case64{-1'234'567'890'123, "-1.2T"},
                                           Case64{std::numeric_limits<std::int64_t>::max(), "9223372T"}));

TEST(KiloFormatExtremes, MostNegativeValuesFormatTheirMagnitude)
{
    // The magnitude 2147483648 does not fit in a signed 32-bit integer, so plain negation would
    // overflow; the same holds for the 64-bit minimum.
    EXPECT_EQ(KiloFormatter::KiloFormat(std::numeric_limits<std::int32_t>::min()), "-2.1B");
    EXPECT_EQ(KiloFormatter::KiloFormat(std::numeric_limits<std::int64_t>::min()), "-9223372T");
}

} // namespace
