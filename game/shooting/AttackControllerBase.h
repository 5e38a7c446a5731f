// The base of the attack controllers: whether attacking is on, the fire rate and the range the player feeds in.
// Switching attacking on starts the first cycle; switching it off lets a scheduled cycle finish its shot and starts
// no further one.
#pragma once

#include "engine/core/Component.h"
#include "game/shooting/IAttacker.h"

namespace Talvex::Shooting {

class AttackControllerBase : public engine::Behaviour, public IAttacker
{
public:
    void StartAttack() override {}
    // Nothing when the value does not change; StartAttack when it became true.
    void SetAttackingActive(bool isActive) override;
    void SetAttackSpeed(float attackSpeed) override { _attackSpeed = attackSpeed; }
    virtual void SetRange(float attackRange) { _attackRange = attackRange; }
    void Attack() override {}

    bool GetIsAttackingActive() const { return _isAttackingActive; }
    float GetRawAttackSpeed() const { return _attackSpeed; }
    float GetRawAttackRange() const { return _attackRange; }

protected:
    bool _isAttackingActive = false;
    float _attackSpeed = 1.0f;
    float _attackRange = 5.0f;
};

} // namespace Talvex::Shooting
