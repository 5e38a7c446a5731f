/*
 * Checks the text made from floats, doubles and integers, both by default and under a format
 * string. Most tests walk a local table of values and expected strings and compare them exactly,
 * so rounding, digit grouping, sign and exponent form are all pinned. Default text and format
 * strings are tested separately for each number type, because the number of digits kept depends on
 * the type. The last test covers format strings that must throw. The tests share no state and can
 * run in any order.
 */
#include "engine/text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

using engine::NumberText;

namespace {

struct FloatCase
{
    float value;
    const char* text;
};

struct DoubleCase
{
    double value;
    const char* text;
};

struct FormatCase
{
    float value;
    const char* format;
    const char* text;
};

// The value is a 64-bit integer because a float would lose digits: 16777217 is 2^24 + 1, the first
// whole number a float cannot hold.
struct IntFormatCase
{
    std::int64_t value;
    const char* format;
    const char* text;
};

} // namespace

// Plain notation covers 0.0001 up to 9999999; outside that range the text has an exponent of at
// least two digits, so 1e7 gives 1E+07 and 0.00001 gives 1E-05. Trailing zeros are dropped, and
// negative zero loses its sign.
TEST(NumberText, FloatDefaultTextHasSevenSignificantDigits)
{
    // The float product lands one step above the float nearest to 8.9, and the seventh digit shows
    // it: 8.900001. A literal 8.9f would not test this.
    const float ninetyEightTenths = 89 * 0.1f;
    const FloatCase cases[] = {
        {0.1f + 0.2f, "0.3"},
        {1.0f / 3.0f, "0.3333333"},
        {12.5f, "12.5"},
        {25.0f, "25"},
        {ninetyEightTenths, "8.900001"},
        {12345678.0f, "1.234568E+07"},
        {-0.0f, "0"},
        {0.0f, "0"},
        {-1.5f, "-1.5"},
        {123.456f, "123.456"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},
        {100000.0f, "100000"},
        {0.0001f, "0.0001"},
        {0.000123f, "0.000123"},
        {0.00001f, "1E-05"},
        {-0.00009f, "-9E-05"},
        {0.99999994f, "0.9999999"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::lowest(), "-3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {1e-40f, "9.999946E-41"}, // a subnormal float has fewer digits of its own
        // Exact ties at the eighth digit round up, not to even.
        {10000005.0f, "1.000001E+07"},
        {12345665.0f, "1.234567E+07"},
        {-12345665.0f, "-1.234567E+07"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::nanf(""), "NaN"},
    };
    // All rows share one assertion, so the expected text is added to the message to tell which row
    // failed.
    for (const FloatCase& c : cases)
        EXPECT_EQ(NumberText::ToString(c.value), c.text) << c.text;
}

// The exponent starts at 1e15 here, so 12345678 stays plain although the same value as a float
// becomes 1.234568E+07.
TEST(NumberText, DoubleDefaultTextHasFifteenSignificantDigits)
{
    const DoubleCase cases[] = {
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {0.0001, "0.0001"},
        {1e-5, "1E-05"},
        {-0.0, "0"},
        {12345678.0, "12345678"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(NumberText::ToString(c.value), c.text) << c.text;
}

TEST(NumberText, IntegerDefaultText)
{
    EXPECT_EQ(NumberText::ToString(0), "0");
    EXPECT_EQ(NumberText::ToString(-42), "-42");
    // The magnitude of the smallest int does not fit in an int, so negating it before printing the
    // digits would overflow.
    EXPECT_EQ(NumberText::ToString(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(NumberText::ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(NumberText::ToString(std::int64_t{1} << 40), "1099511627776");
}

// Rounding happens twice: first to seven significant digits, then to the decimals of the format.
// With N2, 12345678.9f therefore ends in 680.00, and a negative value that rounds to zero, such as
// -0.4f with N0, loses its minus.
TEST(NumberText, FloatFormatsRoundTheSevenDigitValueHalfAwayFromZero)
{
    // N groups thousands and F does not; both give two decimals when no count follows. In a
    // pattern, 0 forces a digit and # shows one only when needed, so 5 with "00" is 05 and 0.5
    // with "#.##" is .5.
    const FormatCase cases[] = {
        {2.5f, "N0", "3"},
        {1234567.0f, "N0", "1,234,567"},
        {-2.5f, "N0", "-3"},
        {0.5f, "N0", "1"},
        {-0.4f, "N0", "0"},
        {999.5f, "N0", "1,000"},
        {999.0f, "N0", "999"},
        {1234.56f, "N1", "1,234.6"},
        {0.005f, "N2", "0.01"},
        {12345678.9f, "N2", "12,345,680.00"},
        {1234.0f, "N", "1,234.00"},
        {3.4028235e38f, "N0", "340,282,300,000,000,000,000,000,000,000,000,000,000"},
        {2.5f, "F0", "3"},
        {0.05f, "F1", "0.1"},
        {1.005f, "F2", "1.01"}, // 1.00499999523 exactly, but 1.005000 at seven digits
        {-1.005f, "F2", "-1.01"},
        {0.125f, "F2", "0.13"},
        {1.5f, "F", "1.50"},
        {1234567.0f, "F1", "1234567.0"},
        {1e-10f, "F2", "0.00"},
        {-1e-10f, "F2", "0.00"},
        {0.1f + 0.2f, "f3", "0.300"},
        {2.5f, "0", "3"},
        {1234567.0f, "0", "1234567"},
        {2.25f, "0.#", "2.3"},
        {2.0f, "0.#", "2"},
        {2.125f, "0.##", "2.13"},
        {0.1f + 0.2f, "0.##", "0.3"},
        {2.0f, "0.0", "2.0"},
        {-2.25f, "0.0", "-2.3"},
        {2.5f, "0.00", "2.50"},
        {1234567.0f, "#,0", "1,234,567"},
        {0.0f, "#,0", "0"},
        {-0.04f, "0.#", "0"},
        {0.5f, "#.##", ".5"},
        {5.0f, "00", "05"},
        {12345678.0f, "0", "12345680"},
        {12.5f, "", "12.5"},
        {12345678.0f, "G", "1.234568E+07"},
        {std::nanf(""), "F2", "NaN"},
        {std::numeric_limits<float>::infinity(), "N0", "Infinity"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(NumberText::Format(c.value, c.format), c.text) << c.value << " " << c.format;
}

// Integers skip the seven-digit step: 123456789 keeps all nine digits under N0, where a float
// would end in 800.
TEST(NumberText, IntegerFormatsUseEveryDigit)
{
    const IntFormatCase cases[] = {
        {1234567, "N0", "1,234,567"},
        {-1234567, "N0", "-1,234,567"},
        {123456789, "N0", "123,456,789"},
        {100, "N0", "100"},
        {1000, "N2", "1,000.00"},
        {5, "F2", "5.00"},
        {5, "0.#", "5"},
        {5, "0.00", "5.00"},
        {0, "N0", "0"},
        {std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
        {16777217, "0", "16777217"},
        {-7, "", "-7"},
    };
    for (const IntFormatCase& c : cases)
        EXPECT_EQ(NumberText::Format(c.value, c.format), c.text) << c.value << c.format;
    // The table passes std::int64_t values, so this call checks that a plain int works too.
    EXPECT_EQ(NumberText::Format(1234567, "#,0"), "1,234,567");
}

TEST(NumberText, DoubleFormatsRoundTheFifteenDigitValue)
{
    EXPECT_EQ(NumberText::Format(2.5, "N0"), "3");
    EXPECT_EQ(NumberText::Format(1.005, "F2"), "1.01"); // 1.00499999999999989... is 1.005 at fifteen digits
    EXPECT_EQ(NumberText::Format(1234567.891, "N2"), "1,234,567.89");
    EXPECT_EQ(NumberText::Format(0.1 + 0.2, "0.##"), "0.3");
}

TEST(NumberText, UnsupportedFormatsAreRejected)
{
    // Several entries are one character away from a supported format, such as the trailing space
    // in "N0 " or the second point in "0.0.0", so a parser that stops at the first part it
    // understands fails here.
    const char* formats[] = {"X", "D2", "N-1", "N100", "F1.5", "0.0,", "0,", "0,.0", "0.0.0", "N0 ", "E2"};
    for (const char* format : formats) {
        EXPECT_THROW((void)NumberText::Format(1.0f, format), std::invalid_argument) << format;
        EXPECT_THROW((void)NumberText::Format(1, format), std::invalid_argument) << format;
    }
    // NaN prints the same under a valid format, but the format must still be checked; returning
    // early for NaN would break this.
    EXPECT_THROW((void)NumberText::Format(std::nanf(""), "X"), std::invalid_argument);
}
