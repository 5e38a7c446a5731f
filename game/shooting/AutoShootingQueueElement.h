// An element that fires by itself when the automatic column tells it to: one projectile 0.25 s (real time) after
// Attack, then CompletedAnimationCycle 0.5 s after it. Its bullet shooter fires from the element's own transform.
#pragma once

#include "engine/core/Event.h"
#include "game/shooting/BulletShooter.h"
#include "game/shooting/QueueElementBase.h"

namespace Talvex::Shooting {

class AutoShootingQueueElement : public QueueElementBase
{
public:
    static constexpr float FireDelay = 0.25f;
    static constexpr float CycleDuration = 0.5f;

    engine::Event<AutoShootingQueueElement&> CompletedAnimationCycle;

    void Attack();
    bool IsAttacking() const { return _isAttacking; }
    const BulletShooter& GetBulletShooter() const { return _bulletShooter; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    BulletShooter _bulletShooter;
    bool _isAttacking = false;
    bool _hasFired = false;
    float _attackElapsed = 0.0f;
};

} // namespace Talvex::Shooting
