/*
 * Flies a pooled projectile one step per Update and deals its damage on touch. FlyStraight or
 * HomeOn stores the goal and sets the flight state that Update acts on; ResetObject clears that
 * state and switches the object off. A trigger contact goes to OnProjectileTriggered, where the
 * subclass decides whether to call DamageCollidedObject.
 */
#include "game/shooting/DamagingProjectileBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/damage/IDamageable.h"
#include "game/shooting/ICollisionPointReceiver.h"

namespace Talvex::Shooting {

using engine::Vector3;

void DamagingProjectileBehavior::Awake()
{
    GetGameObject().SetLayer(engine::LayerMask::kIgnoreRaycastLayer);
}

void DamagingProjectileBehavior::FlyStraight(Vector3 end, float speed)
{
    _end = end;
    _speed = speed;
    _target.Reset();
    _flight = Flight::Straight;
}

void DamagingProjectileBehavior::HomeOn(engine::Transform& target, engine::Transform& shooter, float range, float speed)
{
    _target = &target;
    _shooter = &shooter;
    // The position is stored beside the reference, so the distance limit still has a centre once
    // the shooter is gone. A range of 20 gives up beyond 1.2 * 20 = 24 units.
    _shooterPosition = shooter.Position();
    _giveUpDistance = HomingGiveUpRangeFactor * range;
    _speed = speed;
    _flight = Flight::Homing;
}

void DamagingProjectileBehavior::ResetObject()
{
    _flight = Flight::None;
    GetGameObject().SetActive(false);
}

void DamagingProjectileBehavior::Update()
{
    const float dt = engine::Time::DeltaTime();
    switch (_flight) {
    case Flight::None:
        return;
    case Flight::Straight: {
        engine::Transform& t = GetTransform();
        const Vector3 next = Vector3::MoveTowards(t.Position(), _end, _speed * dt);
        t.SetPosition(next);
        // The exact comparison relies on MoveTowards returning the end point itself when it is
        // within one step.
        if (next == _end) ResetObject();
        return;
    }
    case Flight::Homing:
        AdvanceHoming(dt);
        return;
    }
}

void DamagingProjectileBehavior::AdvanceHoming(float dt)
{
    engine::Transform& t = GetTransform();
    const engine::Transform* target = _target.Get();
    // The limit follows the shooter's present position while there is one; after that the last
    // known position stands.
    if (const engine::Transform* shooter = _shooter.Get()) _shooterPosition = shooter->Position();
    const Vector3 position = t.Position();
    // Only the target's own flag counts: a target whose parent is switched off is still chased.
    if (!target || !target->GetGameObject().ActiveSelf() ||
        Vector3::Distance(position, target->Position()) <= HomingArrivalDistance ||
        Vector3::Distance(position, _shooterPosition) > _giveUpDistance) {
        // Arriving deals no damage by itself: that comes only from a trigger contact.
        ResetObject();
        return;
    }
    const Vector3 aim = target->Position();
    t.LookAt(aim);
    t.SetPosition(Vector3::MoveTowards(position, aim, _speed * dt));
}

void DamagingProjectileBehavior::OnTriggerEnter(engine::Collider& other)
{
    // A projectile that already hit something this step is spent.
    if (!GetGameObject().ActiveInHierarchy()) return;
    OnProjectileTriggered(other);
}

void DamagingProjectileBehavior::DamageCollidedObject(engine::Collider& other)
{
    Level::IDamageable* damageable = other.GetGameObject().GetComponent<Level::IDamageable>();
    if (!damageable) return;
    damageable->TakeDamage(_damage);
    // Read before the projectile is switched off. The gate is told last, with the damage done and
    // the projectile already off, and gets the point of its collider closest to this position.
    const Vector3 position = GetTransform().Position();
    ResetObject();
    if (other.CompareTag("SectionGate"))
        if (auto* receiver = other.GetGameObject().GetComponent<ICollisionPointReceiver>())
            receiver->RecieveCollisionPoint(other.ClosestPoint(position), _damage);
}

} // namespace Talvex::Shooting
