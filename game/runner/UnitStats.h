// The runner's fighting values during a run: fire rate and range, each bounded below by 80 % of its starting value
// and changed by gate amounts scaled by its own multiplier. Other stat kinds are not held here.
#pragma once

#include "game/runner/IStat.h"
#include "game/runner/StatType.h"

#include <map>
#include <memory>

namespace Talvex::Runner {

class UnitStats
{
public:
    // The marker by which SetStatRange leaves a bound unchanged.
    static constexpr int invalidNumber = -454;

    UnitStats(float attackSpeed, float attackRange, float attackSpeedAffectionMultiplier,
              float attackRangeAffectionMultiplier);

    // False for the kinds the set does not hold (MovementSpeed, AttackPower, Coin, Year).
    bool HoldsStat(StatType statType) const { return _statByType.contains(statType); }
    // 0, with an error line, for a kind the set does not hold.
    float GetStatByType(StatType statType) const;
    // Writes the value as is: no clamp, no Changed.
    void SetStatByType(StatType statType, float amountToSet);
    // AffectStat on that stat; a kind the set does not hold is ignored with a warning.
    void ChangeStatByType(StatType statType, float changeAmount);
    void SetStatRange(StatType statType, float minValue, float maxValue);
    // Null for a kind the set does not hold.
    IStat* GetStat(StatType statType) const;

private:
    std::map<StatType, std::unique_ptr<IStat>> _statByType;
};

} // namespace Talvex::Runner
