/*
 * Switches attacking on or off; the flag is set before StartAttack, so overrides see it.
 */
#include "game/shooting/AttackControllerBase.h"

namespace Talvex::Shooting {

void AttackControllerBase::SetAttackingActive(bool isActive)
{
    if (isActive == _isAttackingActive) return;
    _isAttackingActive = isActive;
    if (isActive) StartAttack();
}

} // namespace Talvex::Shooting
