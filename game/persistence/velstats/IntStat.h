// A 32-bit signed integer stat with bounds, kept in the preference store as a 32-bit integer.
#pragma once

#include "game/persistence/velstats/NumericStat.h"

#include <cstdint>

namespace VelStats {

class IntStat final : public NumericStat<std::int32_t>
{
public:
    using NumericStat::NumericStat;
};

} // namespace VelStats
