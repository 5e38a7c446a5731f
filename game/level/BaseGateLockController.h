// A gate lock: a killable barrier in front of a stat gate. While it stands its gate takes no hits, cannot be passed
// and has its collider off; its death opens the gate again (even one its row closed meanwhile). Running into the lock
// costs the player _collideDamage once.
#pragma once

#include "engine/core/Object.h"
#include "game/damage/IObstacle.h"
#include "game/damage/KillableBase.h"

namespace Talvex::Level {

class BaseGateBehavior;

class BaseGateLockController : public KillableBase, public IObstacle
{
public:
    // Scene data, set before the lock is enabled.
    engine::Ref<BaseGateBehavior> _targetGate;
    float _maxHealth = 0.0f;
    float _collideDamage = 20.0f;

    bool CanTakeDamage() override { return _canTakeDamage && !_isDead; }
    // Removes HitAmount(damage); the killing hit only kills (no hit reaction, no TookDamage).
    void TakeDamage(float damage) override;

    void SetTargetColliderActive(bool isActive);
    void SetTargetLocked(bool isLocked);
    float GetRemainingHealth() const { return _health; }
    float GetHealthPercentage() const { return _maxHealth > 0.0f ? _health / _maxHealth : 0.0f; }

    void OnTriggerWithPlayer(IDamageable& targetDamageable) override;
    bool GetIsTriggered() override { return _isTriggered; }
    void SetIsTriggered(bool isTriggered) override { _isTriggered = isTriggered; }
    float GetDamage() override { return _collideDamage; }

protected:
    // What one hit of the given bullet damage removes.
    virtual float HitAmount(float damage) const = 0;
    void Awake() override;
    void Start() override;
    void OnDied() override;

private:
    void OnTriggerEnter(engine::Collider& other) override;

    float _health = 0.0f;
    bool _isTriggered = false;
};

// Each hit removes the bullet's damage.
class GateLockWithDamageChangeAmount : public BaseGateLockController
{
protected:
    float HitAmount(float damage) const override { return damage; }
};

// Each hit removes _damageAmountPerHit whatever the bullet's damage.
class GateLockWithSetChangeAmount : public BaseGateLockController
{
public:
    float _damageAmountPerHit = 1.0f;

protected:
    float HitAmount(float) const override { return _damageAmountPerHit; }
};

} // namespace Talvex::Level
