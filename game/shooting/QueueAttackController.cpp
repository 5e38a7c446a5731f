/*
 * Passes speed and range on to the column as well as to the base class, and reads speed and weapon
 * level back from the column. Without a column, the speed is the controller's own and the level is
 * 1.
 */
#include "game/shooting/QueueAttackController.h"

#include "engine/core/GameObject.h"

namespace Talvex::Shooting {

void QueueAttackController::SetQueueController(QueueControllerBase* queueController)
{
    // Stores the reference only; speed and range reach the column with the next SetAttackSpeed and
    // SetRange.
    _queueController = queueController;
}

void QueueAttackController::SetAttackSpeed(float attackSpeed)
{
    AttackControllerBase::SetAttackSpeed(attackSpeed);
    if (QueueControllerBase* queue = _queueController.Get()) queue->SetAttackSpeed(attackSpeed);
}

void QueueAttackController::SetRange(float attackRange)
{
    AttackControllerBase::SetRange(attackRange);
    // The base gets the plain range, the column the range scaled for the weapon level at this
    // call.
    if (QueueControllerBase* queue = _queueController.Get()) queue->SetAttackRange(attackRange * GetWeaponMultiplier());
}

float QueueAttackController::GetAttackSpeed() const
{
    const QueueControllerBase* queue = _queueController.Get();
    return queue ? queue->GetAttackSpeed() : _attackSpeed;
}

float QueueAttackController::GetWeaponMultiplier() const
{
    return QueueControllerBase::WeaponMultiplierOfLevel(GetWeaponModelLevel());
}

int QueueAttackController::GetWeaponModelLevel() const
{
    const QueueControllerBase* queue = _queueController.Get();
    return queue ? queue->GetWeaponModelLevel() : 1;
}

} // namespace Talvex::Shooting
