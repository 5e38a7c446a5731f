// A projectile: its damage and its flight. The flight is advanced in its own Update on game time, straight to an end
// point or homing on a target, so a shot costs no routine or tween. It is never destroyed, only switched off for the
// pool to hand out again; switching it off stops its flight. Every projectile is on the "Ignore Raycast" layer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace Talvex::Shooting {

class DamagingProjectileBehavior : public engine::Behaviour
{
public:
    // A homing shot gives up when it is within this distance of its target (it has arrived) ...
    static constexpr float HomingArrivalDistance = 0.1f;
    // ... or farther than this many ranges from its shooter.
    static constexpr float HomingGiveUpRangeFactor = 1.2f;

    void SetupProjectile(float damage) { _damage = damage; }
    float GetDamage() const { return _damage; }
    // Damages what other carries (an IDamageable on its object) and stops; passes through anything else.
    void DamageCollidedObject(engine::Collider& other);
    // Stops the flight and switches the projectile off.
    void ResetObject();

    void FlyStraight(engine::Vector3 end, float speed);
    void HomeOn(engine::Transform& target, engine::Transform& shooter, float range, float speed);
    bool IsFlying() const { return _flight != Flight::None; }
    bool IsHoming() const { return _flight == Flight::Homing; }

protected:
    // Projectiles live on the "Ignore Raycast" layer: the aim's ray must see the animal, not the shot before it.
    void Awake() override;
    void Update() override;
    void OnDisable() override { _flight = Flight::None; }
    void OnTriggerEnter(engine::Collider& other) override;
    // What this kind of projectile does when its trigger volume touches a collider.
    virtual void OnProjectileTriggered(engine::Collider& other) = 0;

    float _damage = 0.0f;

private:
    enum class Flight : unsigned char
    {
        None,
        Straight,
        Homing
    };
    void AdvanceHoming(float dt);

    Flight _flight = Flight::None;
    engine::Vector3 _end;
    float _speed = 0.0f;
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::Transform> _shooter;
    engine::Vector3 _shooterPosition;
    float _giveUpDistance = 0.0f;
};

} // namespace Talvex::Shooting
