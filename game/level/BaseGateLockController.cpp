/*
 * Holds a stat gate shut while the lock lives and opens it when the lock dies. Start closes the
 * gate in three ways (active state, collider, lock flag) and OnDied reverses the same three.
 * TakeDamage lets the subclass's HitAmount decide what a bullet removes, while contact with the
 * runner sends damage the other way, once.
 */
#include "game/level/BaseGateLockController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/level/BaseGateBehavior.h"

namespace Talvex::Level {

void BaseGateLockController::Awake()
{
    _health = _maxHealth;
}

void BaseGateLockController::Start()
{
    BaseGateBehavior* gate = _targetGate.Get();
    if (!gate) return;
    gate->SetGateActive(false);
    SetTargetColliderActive(false);
    SetTargetLocked(true);
}

void BaseGateLockController::TakeDamage(float damage)
{
    if (!CanTakeDamage()) return;
    const float amount = HitAmount(damage);
    _health -= amount;
    if (_health <= 0.0f) {
        Die();
        return;
    }
    OnTookDamage(amount);
}

void BaseGateLockController::OnDied()
{
    KillableBase::OnDied();
    // Switched off before the gate lookup, so a lock with no gate still leaves the track.
    GetGameObject().SetActive(false);
    BaseGateBehavior* gate = _targetGate.Get();
    if (!gate) return;
    gate->SetGateActive(true);
    SetTargetColliderActive(true);
    SetTargetLocked(false);
}

void BaseGateLockController::SetTargetColliderActive(bool isActive)
{
    if (BaseGateBehavior* gate = _targetGate.Get())
        if (auto* collider = gate->GetComponent<engine::Collider>()) collider->SetEnabled(isActive);
}

void BaseGateLockController::SetTargetLocked(bool isLocked)
{
    if (BaseGateBehavior* gate = _targetGate.Get()) gate->SetIsGateLocked(isLocked);
}

void BaseGateLockController::OnTriggerEnter(engine::Collider& other)
{
    if (_isTriggered || !other.CompareTag("Player")) return;
    // The contact counts as used up only when a damageable is found; a Player collider without one
    // leaves the lock armed.
    if (auto* target = other.GetGameObject().GetComponent<IDamageable>()) OnTriggerWithPlayer(*target);
}

void BaseGateLockController::OnTriggerWithPlayer(IDamageable& targetDamageable)
{
    targetDamageable.TakeDamage(_collideDamage);
    _isTriggered = true;
}

} // namespace Talvex::Level
