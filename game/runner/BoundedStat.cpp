/*
 * Keeps a stat's changes within its bounds: Apply clamps before it stores and notifies last, so
 * listeners read the bounded value.
 */
#include "game/runner/BoundedStat.h"

namespace Talvex::Runner {

BoundedStat::BoundedStat(float initialStat, float minValue, float maxValue)
    : _statAmount(initialStat), _minValue(minValue), _maxValue(maxValue)
{}

float BoundedStat::Clamp(float value) const
{
    if (value < _minValue) return _minValue;
    if (value > _maxValue) return _maxValue;
    return value;
}

void BoundedStat::Apply(float value)
{
    _statAmount = Clamp(value);
    // Raised even when the clamped value equals the old one.
    _changed.Invoke();
}

void BoundedStat::SetStat(float amountToSet)
{
    Apply(amountToSet);
}

} // namespace Talvex::Runner
