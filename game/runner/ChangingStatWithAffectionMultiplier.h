// A stat that changes by the affected amount scaled by its multiplier (0 until set, so it ignores changes until then).
#pragma once

#include "game/runner/BoundedStat.h"

namespace Talvex::Runner {

class ChangingStatWithAffectionMultiplier : public BoundedStat
{
public:
    ChangingStatWithAffectionMultiplier(float initialStat, float minValue, float maxValue)
        : BoundedStat(initialStat, minValue, maxValue)
    {}

    void AffectStat(float affectionAmount) override;
    void SetAffectionMultiplier(float affectionMultiplier) { _affectionMultiplier = affectionMultiplier; }
    float AffectionMultiplier() const { return _affectionMultiplier; }

private:
    float _affectionMultiplier = 0.0f;
};

} // namespace Talvex::Runner
