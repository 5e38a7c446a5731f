/*
 * Runs one attack as a timer. Attack resets the clock; Update then advances it on unscaled time,
 * fires once when FireDelay has passed and announces the end through CompletedAnimationCycle.
 */
#include "game/shooting/AutoShootingQueueElement.h"

#include "engine/core/Time.h"
#include "game/shooting/ShotTally.h"

namespace Talvex::Shooting {

void AutoShootingQueueElement::Start()
{
    _bulletShooter = BulletShooter(_bulletTag, GetDamage(), _range, &GetTransform());
}

void AutoShootingQueueElement::Attack()
{
    _isAttacking = true;
    _hasFired = false;
    _attackElapsed = 0.0f;
}

void AutoShootingQueueElement::OnDisable()
{
    QueueElementBase::OnDisable();
    _isAttacking = false;
}

void AutoShootingQueueElement::Update()
{
    QueueElementBase::Update();
    if (!_isAttacking) return;
    _attackElapsed += engine::Time::UnscaledDeltaTime();
    if (!_hasFired && _attackElapsed >= FireDelay) {
        _hasFired = true;
        // Read again for each shot, so changes made since Start still reach it.
        _bulletShooter.SetBulletTag(_bulletTag);
        _bulletShooter.SetBulletDamage(GetDamage());
        _bulletShooter.SetBulletRange(_range);
        _bulletShooter.SetShooterTransform(&GetTransform());
        if (_bulletShooter.Shoot()) ShotTally::Count(_level);
    }
    // The flag drops before the event goes out, so a listener may call Attack at once. A single
    // frame of 0.6 s both fires and completes.
    if (_attackElapsed >= CycleDuration) {
        _isAttacking = false;
        CompletedAnimationCycle.Invoke(*this);
    }
}

} // namespace Talvex::Shooting
