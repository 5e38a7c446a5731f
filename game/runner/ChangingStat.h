// A stat that changes by the amount it is affected with.
#pragma once

#include "game/runner/BoundedStat.h"

namespace Talvex::Runner {

class ChangingStat : public BoundedStat
{
public:
    ChangingStat(float initialStat, float minValue, float maxValue) : BoundedStat(initialStat, minValue, maxValue) {}

    void AffectStat(float affectionAmount) override;
};

} // namespace Talvex::Runner
