// A 64-bit signed integer stat with bounds, kept in the preference store as a 64-bit integer.
#pragma once

#include "game/persistence/velstats/NumericStat.h"

#include <cstdint>

namespace VelStats {

class LongStat final : public NumericStat<std::int64_t>
{
public:
    using NumericStat::NumericStat;
};

} // namespace VelStats
