#include "game/screens/KiloFormatter.h"

#include "engine/text/NumberText.h"

#include <algorithm>

namespace Talvex::Screens {

namespace {

std::string Grouped(std::int64_t num)
{
    std::string text = engine::NumberText::Format(num, "N0");
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// magnitude > 9999. The value is cut, never rounded, to one decimal, in integers so no binary fraction can push
// 999999 up to "1000K".
std::string Compact(std::uint64_t magnitude, bool isWide)
{
    std::uint64_t divisor = 1'000'000'000'000ULL;
    char suffix = 'T';
    if (magnitude <= 999'999ULL) {
        divisor = 1'000ULL;
        suffix = 'K';
    } else if (magnitude <= 999'999'999ULL) {
        divisor = 1'000'000ULL;
        suffix = 'M';
    } else if (!isWide || magnitude <= 999'999'999'999ULL) {
        divisor = 1'000'000'000ULL;
        suffix = 'B';
    }
    const std::uint64_t tenths = magnitude / (divisor / 10);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + suffix;
}

std::string Format(std::int64_t num, bool isWide)
{
    if (num > 9999) return Compact(static_cast<std::uint64_t>(num), isWide);
    if (num >= -9999) return Grouped(num);
    // The negation goes through unsigned arithmetic: the most negative value has no positive counterpart.
    const std::uint64_t magnitude = 0ULL - static_cast<std::uint64_t>(num);
    return "-" + Compact(magnitude, isWide);
}

} // namespace

std::string KiloFormatter::KiloFormat(std::int32_t num)
{
    return Format(num, false);
}

std::string KiloFormatter::KiloFormat(std::int64_t num)
{
    return Format(num, true);
}

} // namespace Talvex::Screens
