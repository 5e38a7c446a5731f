// An attack controller as the player drives it: switched on and off, fed with the fire rate, started and fired.
#pragma once

namespace Talvex::Shooting {

class IAttacker
{
public:
    virtual ~IAttacker() = default;
    virtual void SetAttackingActive(bool isActive) = 0;
    virtual void SetAttackSpeed(float attackSpeed) = 0;
    virtual void StartAttack() = 0;
    virtual void Attack() = 0;
};

} // namespace Talvex::Shooting
