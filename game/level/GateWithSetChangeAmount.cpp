/*
 * Moves the gate's number by a fixed signed step and stops it at _maxEffect from either side.
 */
#include "game/level/GateWithSetChangeAmount.h"

#include <algorithm>

namespace Talvex::Level {

bool GateWithSetChangeAmount::CanTakeDamage()
{
    const bool belowBound =
        _changeAmountPerHit > 0.0f ? GetEffectAmount() < _maxEffect : GetEffectAmount() > _maxEffect;
    return belowBound && _canTakeDamage;
}

void GateWithSetChangeAmount::TakeDamage(float)
{
    if (!CanTakeDamage()) return;
    const float p = _changeAmountPerHit;
    const float bound = _maxEffect - _initialChangeAmount;
    // Initial 5, bound -3, step -2: the change stops at -8. A step of 0 takes the floor branch.
    _changeAmount = p > 0.0f ? std::min(_changeAmount + p, bound) : std::max(_changeAmount + p, bound);
    OnTookDamage(p);
}

} // namespace Talvex::Level
