/*
 * Stores a bool after a type check; writing the value already held returns false and raises
 * nothing.
 */
#include "game/persistence/velstats/BoolStat.h"

namespace VelStats {

bool BoolStat::SetValue(const StatValue& value)
{
    ValidateType(TypeOf(value));
    const bool incoming = std::get<bool>(value);
    if (incoming == Current) return false;
    Current = incoming;
    return BaseStat::SetValue(value);
}

} // namespace VelStats
