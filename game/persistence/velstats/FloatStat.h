// A 32-bit float stat with bounds, kept in the preference store as a float. Two values count as equal when they
// differ by less than the smallest positive float, so NaN never equals anything and always counts as a change.
#pragma once

#include "game/persistence/velstats/NumericStat.h"

#include <cmath>
#include <limits>

namespace VelStats {

class FloatStat final : public NumericStat<float>
{
public:
    using NumericStat::NumericStat;

protected:
    bool IsSameValue(float a, float b) const override
    {
        return std::fabs(a - b) < std::numeric_limits<float>::denorm_min();
    }
};

} // namespace VelStats
