/*
 * Passes attack orders on to the column, casting the queue reference to AutomaticQueueController
 * on each call; with another kind of queue, or none, the column's part is skipped.
 */
#include "game/shooting/AutomaticAttackController.h"

#include "game/shooting/AutomaticQueueController.h"

namespace Talvex::Shooting {

void AutomaticAttackController::Attack()
{
    if (auto* queue = dynamic_cast<AutomaticQueueController*>(_queueController.Get())) queue->AttackWithFirstElement();
}

void AutomaticAttackController::SetAttackingActive(bool isActive)
{
    QueueAttackController::SetAttackingActive(isActive);
    if (auto* queue = dynamic_cast<AutomaticQueueController*>(_queueController.Get()))
        queue->SetIsAttackModeActive(isActive);
}

} // namespace Talvex::Shooting
