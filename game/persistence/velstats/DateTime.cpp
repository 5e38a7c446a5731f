/*
 * Converts between tick counts, calendar dates and packed 64-bit values. Ticks start at 0001-01-01
 * while the calendar helpers count days from 1970-01-01, so FromDate and ToString shift by
 * DaysBeforeUnixEpoch in opposite directions. FromDate and TryFromBinary both end in the
 * constructor, which throws for ticks out of range; TryFromBinary checks beforehand and returns an
 * empty optional instead.
 */
#include "game/persistence/velstats/DateTime.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace VelStats {

namespace {

// The top two bits of a packed value hold the kind and the low 62 bits the ticks.
constexpr std::uint64_t KindMask = 0xC000000000000000ull;
constexpr std::uint64_t LocalFlag = 0x8000000000000000ull;
constexpr std::uint64_t UtcFlag = 0x4000000000000000ull;
constexpr std::int64_t TicksMask = 0x3FFFFFFFFFFFFFFFll;
// Negative UTC ticks of a local date near the minimum wrap to the top of the 62-bit range.
constexpr std::int64_t TicksCeiling = 0x4000000000000000ll;
// 0001-01-01 counted from 1970-01-01.
constexpr std::int64_t DaysBeforeUnixEpoch = 719162;

// Days since 1970-01-01 of a proleptic Gregorian date (the usual era-based civil-calendar conversion).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil
{
    std::int64_t year;
    unsigned month;
    unsigned day;
};

constexpr Civil CivilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: for doe 146096 the sum is 146096 - 100 + 4 - 1 = 145999, giving year 399, where 146000
    // would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2 ? 1 : 0), m, d};
}

constexpr bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The machine's offset from UTC at the given UTC instant, in ticks.
std::int64_t LocalOffsetTicks(std::int64_t utcTicks)
{
    const std::int64_t sinceEpoch = utcTicks - DateTime::UnixEpochTicks;
    std::int64_t seconds = sinceEpoch / DateTime::TicksPerSecond;
    // Division truncates toward zero, so instants before 1970 are rounded down here: half a second
    // before the epoch gives second -1, not 0.
    if (sinceEpoch < 0 && sinceEpoch % DateTime::TicksPerSecond != 0) --seconds;
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    // If the system cannot convert the instant, the offset is 0 and local time equals UTC.
    if (localtime_r(&when, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind)
{
    if (!IsValidTicks(ticks)) throw std::out_of_range("DateTime: ticks " + std::to_string(ticks) + " out of range");
}

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
{
    static constexpr int DaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool dateOk =
        year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
        day <= DaysInMonth[month >= 1 && month <= 12 ? month - 1 : 0] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    // Second 60 is rejected, so leap seconds cannot be expressed.
    const bool timeOk = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    if (!dateOk || !timeOk) throw std::out_of_range("DateTime: no such date or time");
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysBeforeUnixEpoch;
    const std::int64_t seconds = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    return DateTime(days * TicksPerDay + seconds * TicksPerSecond, kind);
}

std::optional<DateTime> DateTime::TryFromBinary(std::int64_t packed)
{
    const auto bits = static_cast<std::uint64_t>(packed);
    std::int64_t ticks = packed & TicksMask;
    if ((bits & LocalFlag) != 0) {
        // Local values are packed as UTC ticks, which can be negative near the minimum. With an
        // offset of +1 hour, local 0001-01-01 00:00 is stored as one hour below TicksCeiling; the
        // subtraction restores -1 hour and adding the offset gives 0.
        if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
        // Out-of-range UTC ticks take the offset of the nearest representable instant.
        const std::int64_t offsetAt = ticks < MinTicks ? MinTicks : ticks > MaxTicks ? MaxTicks : ticks;
        ticks += LocalOffsetTicks(offsetAt);
        // A result still before the minimum moves one day forward and keeps its time of day: -1
        // hour becomes 23:00 on 0001-01-01.
        if (ticks < 0) ticks += TicksPerDay;
        if (!IsValidTicks(ticks)) return std::nullopt;
        return DateTime(ticks, DateTimeKind::Local);
    }
    if (!IsValidTicks(ticks)) return std::nullopt;
    // The local flag was handled above, so the kind bits here are either UtcFlag or zero.
    return DateTime(ticks, (bits & KindMask) == UtcFlag ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToString() const
{
    const std::int64_t days = _ticks / TicksPerDay;
    // Fractions of a second are cut off, and the kind does not appear in the text.
    const std::int64_t secondOfDay = (_ticks % TicksPerDay) / TicksPerSecond;
    const Civil date = CivilFromDays(days - DaysBeforeUnixEpoch);
    char text[64];
    std::snprintf(text, sizeof(text), "%02u/%02u/%04lld %02lld:%02lld:%02lld", date.month, date.day,
                  static_cast<long long>(date.year), static_cast<long long>(secondOfDay / 3600),
                  static_cast<long long>(secondOfDay / 60 % 60), static_cast<long long>(secondOfDay % 60));
    return text;
}

} // namespace VelStats
