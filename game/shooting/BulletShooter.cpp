/*
 * Takes a projectile from the pool at the shooter's position, loads its damage and casts one ray
 * to choose its flight. A hit on an "Animal" collider leads to AimAssistMoveBullet, which follows
 * the target; otherwise MoveBullet sends it to a fixed end point. Both look the shooter up again
 * and do nothing when it is gone.
 */
#include "game/shooting/BulletShooter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/shooting/DamagingProjectileBehavior.h"
#include "game/shooting/IShootingTarget.h"
#include "game/shooting/ObjectPool.h"

namespace Talvex::Shooting {

using engine::Vector3;

Vector3 BulletShooter::Direction(const engine::Transform& shooter) const
{
    return _direction == ShotDirection::ShooterForward ? shooter.Forward() : Vector3::Forward();
}

DamagingProjectileBehavior* BulletShooter::Shoot()
{
    engine::Transform* shooter = _shooterTransform.Get();
    ObjectPool* pool = ObjectPool::Instance();
    // A missing shooter or pool drops the shot without an error line, unlike a tag that yields no
    // projectile.
    if (!shooter || !pool) return nullptr;
    const Vector3 origin = shooter->Position();
    engine::GameObject* bulletObject =
        pool->SpawnFromPool(_bulletTag, origin, engine::Quaternion::Identity(), Activation::Active);
    DamagingProjectileBehavior* bullet =
        bulletObject ? bulletObject->GetComponent<DamagingProjectileBehavior>() : nullptr;
    if (!bullet) {
        engine::Log::Error("BulletShooter: no projectile under the pool tag '" + _bulletTag + "'");
        return nullptr;
    }
    bullet->SetupProjectile(_damage);

    // Only the hit the ray returns is considered: an untagged obstacle in front of an animal
    // leaves the shot flying straight.
    if (const auto hit = engine::Physics::Raycast(origin, Direction(*shooter), _range)) {
        if (engine::Collider* collider = hit->collider.Get(); collider && collider->CompareTag("Animal")) {
            // The target may sit on a parent of the collider's object; without a target or an
            // aiming point the collider's own transform is followed.
            const IShootingTarget* target = collider->GetGameObject().GetComponentInParent<IShootingTarget>();
            engine::Transform* aim = target ? target->GetShootingTargetPos() : nullptr;
            AimAssistMoveBullet(*bullet, aim ? *aim : collider->GetTransform());
            return bullet;
        }
    }
    MoveBullet(*bullet);
    return bullet;
}

void BulletShooter::MoveBullet(DamagingProjectileBehavior& bullet)
{
    engine::Transform* shooter = _shooterTransform.Get();
    if (!shooter) return;
    bullet.GetTransform().SetRotation(engine::Quaternion::Identity());
    // With the shooter at z = 5 and a range of 20, a world-forward shot ends at z = 25, which
    // takes 20 / 40 = 0.5 s at the default speed.
    bullet.FlyStraight(shooter->Position() + Direction(*shooter) * _range, _bulletSpeed);
}

void BulletShooter::AimAssistMoveBullet(DamagingProjectileBehavior& bullet, engine::Transform& targetTransform)
{
    engine::Transform* shooter = _shooterTransform.Get();
    if (!shooter) return;
    bullet.GetTransform().SetRotation(engine::Quaternion::Identity());
    bullet.GetGameObject().SetActive(true);
    bullet.HomeOn(targetTransform, *shooter, _range, _bulletSpeed);
}

} // namespace Talvex::Shooting
