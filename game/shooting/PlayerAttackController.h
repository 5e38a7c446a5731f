// An attack controller without a column: its own "PlayerBullet" with its own damage from its own transform, once
// every 1 / fire rate seconds of real time while attacking is on.
#pragma once

#include "game/shooting/AttackControllerBase.h"
#include "game/shooting/BulletShooter.h"
#include "game/shooting/IAttackingElement.h"

#include <string>

namespace Talvex::Shooting {

class PlayerAttackController : public AttackControllerBase, public IAttackingElement
{
public:
    static constexpr float CycleDuration = 1.0f;

    void SetDamage(float damage) { _damage = damage; }
    void StartAttack() override { Attack(); }
    // Schedules the next shot.
    void Attack() override;

    float GetDamage() const override { return _damage; }
    void SetRange(float range) override { _attackRange = range; }
    float GetRange() const override { return _attackRange; }
    const std::string& GetBulletTag() const override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override { _isWaiting = false; }

private:
    BulletShooter _bulletShooter;
    float _damage = 0.0f;
    bool _isWaiting = false;
    float _delay = 0.0f;
};

} // namespace Talvex::Shooting
