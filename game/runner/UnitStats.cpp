/*
 * Holds two stats in a map keyed by kind and routes reads, writes, changes and bounds to them
 * through GetStat. A kind with no entry yields null there, which the callers turn into a log line:
 * an error in general, only a warning for a change.
 */
#include "game/runner/UnitStats.h"

#include "engine/core/Log.h"
#include "game/runner/ChangingStatWithAffectionMultiplier.h"

#include <string>

namespace Talvex::Runner {

namespace {
// The float values of the smallest and largest 32-bit integers.
constexpr float kLowest = -2147483648.0f;
constexpr float kHighest = 2147483648.0f;

std::string KindText(StatType statType)
{
    return std::to_string(static_cast<int>(statType));
}
} // namespace

UnitStats::UnitStats(float attackSpeed, float attackRange, float attackSpeedAffectionMultiplier,
                     float attackRangeAffectionMultiplier)
{
    auto fireRate = std::make_unique<ChangingStatWithAffectionMultiplier>(0.0f, kLowest, kHighest);
    fireRate->SetStatAmount(attackSpeed);
    // A starting value of 2 gives a floor of 1.6; the upper bound stays at kHighest.
    fireRate->SetMinValue(attackSpeed * 0.8f);
    fireRate->SetAffectionMultiplier(attackSpeedAffectionMultiplier);
    auto range = std::make_unique<ChangingStatWithAffectionMultiplier>(0.0f, kLowest, kHighest);
    range->SetStatAmount(attackRange);
    range->SetMinValue(attackRange * 0.8f);
    range->SetAffectionMultiplier(attackRangeAffectionMultiplier);
    // The map takes ownership and leaves the local pointer empty, so all the set-up has to come
    // before this.
    _statByType.emplace(StatType::FireRate, std::move(fireRate));
    _statByType.emplace(StatType::Range, std::move(range));
}

IStat* UnitStats::GetStat(StatType statType) const
{
    auto it = _statByType.find(statType);
    // The map keeps ownership; callers only borrow the pointer and must not delete it.
    return it == _statByType.end() ? nullptr : it->second.get();
}

float UnitStats::GetStatByType(StatType statType) const
{
    if (IStat* stat = GetStat(statType)) return stat->StatAmount();
    // The returned 0 looks like a stored 0; HoldsStat tells the two apart.
    engine::Log::Error("UnitStats: no stat of kind " + KindText(statType));
    return 0.0f;
}

void UnitStats::SetStatByType(StatType statType, float amountToSet)
{
    if (IStat* stat = GetStat(statType))
        stat->SetStatAmount(amountToSet);
    else
        engine::Log::Error("UnitStats: no stat of kind " + KindText(statType));
}

void UnitStats::ChangeStatByType(StatType statType, float changeAmount)
{
    if (IStat* stat = GetStat(statType))
        stat->AffectStat(changeAmount);
    else
        engine::Log::Warning("UnitStats: a change of kind " + KindText(statType) + " is ignored");
}

void UnitStats::SetStatRange(StatType statType, float minValue, float maxValue)
{
    IStat* stat = GetStat(statType);
    if (!stat) {
        engine::Log::Error("UnitStats: no stat of kind " + KindText(statType));
        return;
    }
    // Each bound is tested on its own: (1, -454) sets the minimum to 1 and keeps the maximum. The
    // marker is exact as a float, so the comparison is reliable, but -454 itself cannot be set as
    // a bound.
    if (minValue != static_cast<float>(invalidNumber)) stat->SetMinValue(minValue);
    if (maxValue != static_cast<float>(invalidNumber)) stat->SetMaxValue(maxValue);
}

} // namespace Talvex::Runner
