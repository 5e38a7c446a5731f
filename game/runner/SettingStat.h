// A stat that takes the amount it is affected with as its new value.
#pragma once

#include "game/runner/BoundedStat.h"

namespace Talvex::Runner {

class SettingStat : public BoundedStat
{
public:
    SettingStat(float initialStat, float minValue, float maxValue) : BoundedStat(initialStat, minValue, maxValue) {}

    void AffectStat(float affectionAmount) override;
};

} // namespace Talvex::Runner
