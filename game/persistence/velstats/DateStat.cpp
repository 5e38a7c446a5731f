/*
 * Stores a date as ticks, clamped to the stat's range.
 */
#include "game/persistence/velstats/DateStat.h"

namespace VelStats {

bool DateStat::SetValue(const StatValue& value)
{
    ValidateType(TypeOf(value));
    std::int64_t ticks = std::get<DateTime>(value).Ticks();
    if (ticks > Max) ticks = Max;
    if (ticks < Min) ticks = Min;
    // Compared after clamping, so a date above Max changes nothing once Current equals Max.
    if (ticks == Current) return false;
    Current = ticks;
    return BaseStat::SetValue(value);
}

} // namespace VelStats
