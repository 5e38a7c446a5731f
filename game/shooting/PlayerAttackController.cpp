/*
 * Fires on a countdown that re-arms itself: Attack sets the delay, Update runs it down, shoots and
 * calls Attack again while attacking is on.
 */
#include "game/shooting/PlayerAttackController.h"

#include "engine/core/Time.h"
#include "game/shooting/ShotTally.h"

namespace Talvex::Shooting {

namespace {
const std::string PlayerBulletTag = "PlayerBullet";
}

const std::string& PlayerAttackController::GetBulletTag() const
{
    return PlayerBulletTag;
}

void PlayerAttackController::Start()
{
    _bulletShooter = BulletShooter(PlayerBulletTag, _damage, _attackRange, &GetTransform());
}

void PlayerAttackController::Attack()
{
    _isWaiting = true;
    // At an attack speed of 2 the delay is 0.5 s; a new speed counts from the next cycle.
    _delay = CycleDuration / _attackSpeed;
}

void PlayerAttackController::Update()
{
    if (!_isWaiting) return;
    _delay -= engine::Time::UnscaledDeltaTime();
    if (_delay > 0.0f) return;
    _isWaiting = false;
    // Damage and range may have changed since Start.
    _bulletShooter.SetBulletDamage(_damage);
    _bulletShooter.SetBulletRange(_attackRange);
    if (_bulletShooter.Shoot()) ShotTally::Count(static_cast<int>(_damage));
    if (_isAttackingActive) Attack();
}

} // namespace Talvex::Shooting
