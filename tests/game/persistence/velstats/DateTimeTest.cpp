/*
 * Checks dates held as ticks counted from the first day of year 1: their text form, their
 * construction from calendar fields, and their decoding from a packed 64-bit number. The packed
 * form keeps the kind in its two top bits, and a local date is stored as UTC ticks, so decoding it
 * depends on the time zone of the process. Those cases therefore run under a fixed zone.
 */
#include "game/persistence/velstats/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace VelStats;

namespace {

constexpr std::int64_t UtcFlag = 0x4000000000000000ll;
// The sign bit, so packed local dates are negative numbers.
constexpr std::int64_t LocalFlag = static_cast<std::int64_t>(0x8000000000000000ull);
constexpr std::int64_t Hour = 3600 * DateTime::TicksPerSecond;

// Runs the test under a fixed POSIX time zone (no tzdata needed) and restores the machine's afterwards.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // Copied into a string, because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv("TZ")) _previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (_previous)
            setenv("TZ", _previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set, in which case the destructor removes the variable again.
    std::optional<std::string> _previous;
};

struct FormatCase
{
    std::int64_t ticks;
    const char* text;
};

class DateTimeFormat : public ::testing::TestWithParam<FormatCase>
{};

TEST_P(DateTimeFormat, WritesMonthDayYearAndTheTimeOfDay)
{
    EXPECT_EQ(DateTime(GetParam().ticks).ToString(), GetParam().text);
}

// Parts of a second are cut off, not rounded: 9999999 ticks past 23:59:59 still print as 23:59:59.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeFormat,
    ::testing::Values(FormatCase{0, "01/01/0001 00:00:00"}, FormatCase{DateTime::UnixEpochTicks, "01/01/1970 00:00:00"},
                      FormatCase{DateTime::MaxTicks, "12/31/9999 23:59:59"},
                      FormatCase{DateTime::UnixEpochTicks + 1709251199ll * 10000000 + 9999999, "02/29/2024 23:59:59"}));

TEST(DateTime, FromDateCountsTicksFromTheFirstDayOfYearOne)
{
    EXPECT_EQ(DateTime::FromDate(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromDate(1, 1, 2).Ticks(), DateTime::TicksPerDay);
    // 2000 is a leap year, so February 29 lies between the two dates.
    EXPECT_EQ(DateTime::FromDate(2000, 3, 1).Ticks() - DateTime::FromDate(2000, 2, 28).Ticks(),
              2 * DateTime::TicksPerDay);
    EXPECT_THROW(DateTime::FromDate(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime::FromDate(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

struct PackedCase
{
    const char* name;
    std::int64_t packed;
    std::optional<std::int64_t> ticks;
    DateTimeKind kind;
};

class PackedForm : public ::testing::TestWithParam<PackedCase>
{};

const std::int64_t Noon = DateTime::FromDate(2024, 1, 1, 12).Ticks();

TEST_P(PackedForm, DecodesTheKindFlagsAndConvertsLocalFromUtc)
{
    // POSIX counts hours west of UTC as positive, hence 5 for UTC-5.
    ScopedTimeZone zone("EST5"); // UTC-5 all year
    const PackedCase& c = GetParam();
    const std::optional<DateTime> date = DateTime::TryFromBinary(c.packed);
    ASSERT_EQ(date.has_value(), c.ticks.has_value());
    if (!date) return;
    EXPECT_EQ(date->Ticks(), *c.ticks);
    EXPECT_EQ(date->Kind(), c.kind);
}

// Noon UTC becomes 07:00 local. Zero ticks less 5 hours would fall before the first date and wraps
// by a day to 19:00. With both flags set, local wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackedForm,
    ::testing::Values(
        PackedCase{"Unspecified", Noon, Noon, DateTimeKind::Unspecified},
        PackedCase{"Utc", UtcFlag | Noon, Noon, DateTimeKind::Utc},
        PackedCase{"LocalHoldsUtcTicks", LocalFlag | Noon, Noon - 5 * Hour, DateTimeKind::Local},
        PackedCase{"UtcBeyondTheLastDate", UtcFlag | (DateTime::MaxTicks + 1), std::nullopt, DateTimeKind::Utc},
        PackedCase{"LocalBeforeTheFirstDateWraps", LocalFlag | 0, 19 * Hour, DateTimeKind::Local},
        PackedCase{"BothFlagsReadAsLocal", LocalFlag | UtcFlag | Noon, Noon - 5 * Hour, DateTimeKind::Local},
        PackedCase{"LocalBeyondTheLastDate", LocalFlag | (DateTime::MaxTicks + 10 * DateTime::TicksPerDay),
                   std::nullopt, DateTimeKind::Local}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
