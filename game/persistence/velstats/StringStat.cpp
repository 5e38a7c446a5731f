/*
 * Assigns a string stat, stopping with false before the base class is reached when the text is
 * unchanged.
 */
#include "game/persistence/velstats/StringStat.h"

namespace VelStats {

bool StringStat::SetValue(const StatValue& value)
{
    ValidateType(TypeOf(value));
    const std::string& incoming = std::get<std::string>(value);
    if (incoming == Current) return false;
    Current = incoming;
    return BaseStat::SetValue(value);
}

} // namespace VelStats
