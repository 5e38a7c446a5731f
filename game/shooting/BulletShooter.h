// Turns one shot into a projectile from the pool: flying `range` units straight along +z (or the shooter's forward)
// at 40 units per second, or homing on the aiming point of the first object tagged "Animal" that a ray the same way
// meets within the range.
// A plain object owned by its attack controller or element; it keeps only a weak reference to its transform.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <string>

namespace Talvex::Shooting {

class DamagingProjectileBehavior;

// Which way shots leave. The runner's shots go along world +z whatever its weapon's pose (the recoil and the aim turn
// the model, not the shot); a shooter that faces the runner from ahead needs its own forward to reach it.
enum class ShotDirection : unsigned char
{
    WorldForward,
    ShooterForward,
};

class BulletShooter
{
public:
    static constexpr float DefaultBulletSpeed = 40.0f;

    BulletShooter() = default;
    explicit BulletShooter(engine::Transform* shooterTransform) : _shooterTransform(shooterTransform) {}
    BulletShooter(std::string bulletTag, float damage, float range, engine::Transform* shooterTransform)
        : _bulletTag(std::move(bulletTag)), _damage(damage), _range(range), _shooterTransform(shooterTransform)
    {}

    // The projectile fired, or null (with an error line) when the tag has no pool or its copy no projectile.
    DamagingProjectileBehavior* Shoot();
    void MoveBullet(DamagingProjectileBehavior& bullet);
    void AimAssistMoveBullet(DamagingProjectileBehavior& bullet, engine::Transform& targetTransform);

    // Keeps the text's buffer: a tag of the same length or shorter costs no allocation.
    void SetBulletTag(const std::string& bulletTag) { _bulletTag.assign(bulletTag); }
    void SetBulletDamage(float damage) { _damage = damage; }
    void SetBulletRange(float range) { _range = range; }
    void SetShooterTransform(engine::Transform* shooterTransform) { _shooterTransform = shooterTransform; }
    void SetShotDirection(ShotDirection direction) { _direction = direction; }
    const std::string& GetBulletTag() const { return _bulletTag; }
    float GetBulletDamage() const { return _damage; }
    float GetBulletRange() const { return _range; }

private:
    std::string _bulletTag;
    float _damage = 0.0f;
    float _range = 0.0f;
    engine::Ref<engine::Transform> _shooterTransform;
    float _bulletSpeed = DefaultBulletSpeed;
    ShotDirection _direction = ShotDirection::WorldForward;

    engine::Vector3 Direction(const engine::Transform& shooter) const;
};

} // namespace Talvex::Shooting
