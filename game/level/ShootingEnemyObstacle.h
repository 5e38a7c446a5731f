// An enemy that shoots back: from the run's start it starts a shot (the Shot event, which plays the shoot animation)
// in its first frame and then every _cooldown seconds plus one frame; the bullet leaves when the animation reaches
// OnShoot. Its bullets come from the "EnemyBullet" pool and hurt only the player.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/level/EnemyObstacleBehavior.h"
#include "game/shooting/BulletShooter.h"

namespace engine {
class Transform;
}

namespace Talvex::Level {

class ShootingEnemyObstacle : public EnemyObstacleBehavior
{
public:
    static constexpr const char* BulletTag = "EnemyBullet";

    // Scene data, set before the enemy is enabled.
    engine::Ref<engine::Transform> bulletSpawnTransform;
    float _shootingRange = 5.0f;
    float _cooldown = 2.0f;

    // From the shoot animation.
    void OnShoot();
    // The per-frame count toward the next shot.
    void Cooldown();
    bool IsActive() const { return _isActive; }
    bool CanShoot() const { return _canShoot; }
    const Shooting::BulletShooter& GetBulletShooter() const { return _bulletShooter; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    Shooting::BulletShooter _bulletShooter;
    float _cooldownCounter = 0.0f;
    bool _canShoot = true;
    bool _isActive = false;
    engine::Subscription _gameStarted;
};

} // namespace Talvex::Level
