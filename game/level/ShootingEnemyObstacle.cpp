/*
 * Alternates between starting a shot and counting the cooldown, one or the other in a frame, once
 * the run has started. Update only raises the shoot event, and the bullet itself is fired by
 * OnShoot.
 */
#include "game/level/ShootingEnemyObstacle.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/signals/RunEvents.h"

namespace Talvex::Level {

void ShootingEnemyObstacle::Awake()
{
    EnemyObstacleBehavior::Awake();
    _gameStarted = Signals::RunEvents::GameStarted.Subscribe([this] { _isActive = true; });
}

void ShootingEnemyObstacle::Start()
{
    _bulletShooter = Shooting::BulletShooter(BulletTag, _damage, _shootingRange, bulletSpawnTransform.Get());
}

void ShootingEnemyObstacle::OnDisable()
{
    _gameStarted.Reset();
}

// With a 2 second cooldown and frames of 0.5 seconds, a shot in frame 0 is followed by counting in
// frames 1 to 4 and the next shot in frame 5.
void ShootingEnemyObstacle::Update()
{
    if (!_isActive) return;
    if (_canShoot) {
        _canShoot = false;
        InvokeShootEvent();
        return;
    }
    Cooldown();
}

void ShootingEnemyObstacle::Cooldown()
{
    _cooldownCounter += engine::Time::DeltaTime();
    if (_cooldownCounter >= _cooldown) {
        // Time beyond the cooldown is dropped, not carried into the next count.
        _cooldownCounter = 0.0f;
        _canShoot = true;
    }
}

void ShootingEnemyObstacle::OnShoot()
{
    _bulletShooter.Shoot();
    _canShoot = false;
}

} // namespace Talvex::Level
