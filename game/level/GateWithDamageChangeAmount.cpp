/*
 * Adds each bullet's damage to the gate's number until _maxEffect is reached.
 */
#include "game/level/GateWithDamageChangeAmount.h"

#include <algorithm>

namespace Talvex::Level {

bool GateWithDamageChangeAmount::CanTakeDamage()
{
    return _canTakeDamage && GetEffectAmount() < _maxEffect;
}

void GateWithDamageChangeAmount::TakeDamage(float damage)
{
    if (!CanTakeDamage()) return;
    // Initial 2, bound 10, change 7: a hit of 5 stores 8, not 12.
    _changeAmount = std::min(_changeAmount + damage, _maxEffect - _initialChangeAmount);
    OnTookDamage(damage);
}

} // namespace Talvex::Level
