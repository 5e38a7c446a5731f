// A calendar instant as a tick count (100 ns units since 0001-01-01 00:00:00) and a kind. The stat store keeps
// dates as plain ticks; the packed form (kind in the top two bits) is only ever read, for values saved that way.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace VelStats {

enum class DateTimeKind : std::uint8_t
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

class DateTime
{
public:
    static constexpr std::int64_t MinTicks = 0;
    // The last tick of 9999-12-31.
    static constexpr std::int64_t MaxTicks = 3155378975999999999;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000;

    constexpr DateTime() = default;
    // Throws std::out_of_range when the ticks lie outside [MinTicks, MaxTicks].
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a date or time outside the representable range or a day the month lacks.
    static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr bool IsValidTicks(std::int64_t ticks) { return ticks >= MinTicks && ticks <= MaxTicks; }

    // The packed form: ticks in the low 62 bits, 0x4000... for UTC, 0x8000... for local (the bits then hold UTC
    // ticks, converted here to the machine's local time). Empty when the number encodes no representable date.
    static std::optional<DateTime> TryFromBinary(std::int64_t packed);

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }

    // The fixed "MM/dd/yyyy HH:mm:ss" form, independent of the machine's locale: "01/02/2024 13:04:05".
    std::string ToString() const;

    // Instants compare by ticks alone, whatever their kind.
    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace VelStats
