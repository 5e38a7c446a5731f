// An enemy on the track: a health counter that bullets wear down, and a melee attack on the player who runs into it.
// Contact only starts the attack animation; the damage lands when the animation reaches its impact (OnHit).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/damage/IObstacle.h"
#include "game/damage/KillableBase.h"

namespace Talvex::Level {

class EnemyObstacleBehavior : public KillableBase, public IObstacle
{
public:
    static constexpr float MaxHealth = 2147483648.0f;

    engine::Event<> Initialized;
    engine::Event<> Attack;
    engine::Event<> Shot;

    // Scene data, set before the enemy is enabled.
    int _baseHealth = 0;
    float _damage = 0.0f;
    bool _isInteractable = true;

    // Ignored once dead; the health stops at 0 and the reaction carries the full incoming damage.
    void TakeDamage(float damage) override;
    float GetCurrentHealth() const { return _currentHealth; }
    // The attack animation's impact: the player who touched this enemy takes _damage.
    void OnHit();
    void InvokeShootEvent() { Shot.Invoke(); }

    // Raises Attack; the argument is not used (the player is cached on contact).
    void OnTriggerWithPlayer(IDamageable& targetDamageable) override;
    bool GetIsTriggered() override { return false; }
    void SetIsTriggered(bool) override {}
    float GetDamage() override { return _damage; }

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    float _currentHealth = 0.0f;
    engine::Ref<DamageableBase> _playerController;
};

} // namespace Talvex::Level
