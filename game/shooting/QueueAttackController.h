// An attack controller that fires through a shooter column: the fire rate goes to the column (whose animations
// follow it) and the range, times the weapon multiplier, to the column's elements.
#pragma once

#include "engine/core/Object.h"
#include "game/shooting/AttackControllerBase.h"
#include "game/shooting/QueueControllerBase.h"

namespace Talvex::Shooting {

class QueueAttackController : public AttackControllerBase
{
public:
    // Scene data.
    void SetQueueController(QueueControllerBase* queueController);
    QueueControllerBase* GetQueueController() const { return _queueController.Get(); }

    void SetAttackSpeed(float attackSpeed) override;
    void SetRange(float attackRange) override;
    // The column's attack-speed factor; the raw fire rate without a column.
    float GetAttackSpeed() const;
    float GetAttackRange() const { return _attackRange * GetWeaponMultiplier(); }
    float GetWeaponMultiplier() const;
    int GetWeaponModelLevel() const;

protected:
    engine::Ref<QueueControllerBase> _queueController;
};

} // namespace Talvex::Shooting
